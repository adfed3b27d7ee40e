#include "game/channel/ADCanvasIconInfo.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/net/TextureDownload.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/channel/JCLNaviteAdData.h"
#include "game/channel/NativeAdParts.h"

namespace game {

namespace {

void show(engine::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
void show(engine::RectTransform* element, bool shown) {
  if (element) element->gameObject().setActive(shown);
}
void setText(engine::Text* text, const std::string& value) {
  if (text) text->setText(value);
}
void clearPicture(engine::Image* image) {
  if (image) image->setSprite(nullptr);
}

}  // namespace

void ADCanvasIconInfo::describe(engine::Describer& d) {
  d.field("Icon_NativeGroup", Icon_NativeGroup);
  d.field("Icon_miniAD", Icon_miniAD);
  d.field("Icon_miniAdImage", Icon_miniAdImage);
  d.field("Icon_miniAdCloseBtn", Icon_miniAdCloseBtn);
  d.field("Icon_miniAdCloseIcon", Icon_miniAdCloseIcon);
  d.field("Icon_NativeAd", Icon_NativeAd);
  d.field("Icon_AdImageGroup", Icon_AdImageGroup);
  d.field("Icon_AdImage", Icon_AdImage);
  d.field("Icon_AdTextGroup", Icon_AdTextGroup);
  d.field("Icon_AdSmallGroup", Icon_AdSmallGroup);
  d.field("Icon_AdSmallImage", Icon_AdSmallImage);
  d.field("Icon_AdThreeGroup", Icon_AdThreeGroup);
  d.field("Icon_AdThreeImages", Icon_AdThreeImages);
  d.field("Icon_AdVideoGroup", Icon_AdVideoGroup);
  d.field("Icon_Advideo", Icon_Advideo);
  d.field("Icon_AdCloseBtn", Icon_AdCloseBtn);
  d.field("Icon_AdCloseIcon", Icon_AdCloseIcon);
  d.field("Icon_AdSourceText", Icon_AdSourceText);
  d.field("Icon_AdTitle", Icon_AdTitle);
  d.op("clickNativeBtn", &ADCanvasIconInfo::clickNativeBtn);
  d.op("onNativeDownload", &ADCanvasIconInfo::onNativeDownload);
  d.op("onNativeClose", &ADCanvasIconInfo::onNativeClose);
  d.op("clickNativeCloseBg", &ADCanvasIconInfo::clickNativeCloseBg);
  d.op("clickNativeTextGroup", &ADCanvasIconInfo::clickNativeTextGroup);
  d.op("Func", &ADCanvasIconInfo::Func);
  d.op("setIconShow", &ADCanvasIconInfo::setIconShow);
}

void ADCanvasIconInfo::infoNative() {
  for (engine::RoutineHandle h : downloads_) stopRoutine(h);
  downloads_.clear();
  running_ = 0;
  show(Icon_miniAD.get(), false);
  clearPicture(Icon_miniAdImage.get());
  show(Icon_NativeAd.get(), false);
  show(Icon_AdImageGroup.get(), false);
  show(Icon_AdSmallGroup.get(), false);
  show(Icon_AdThreeGroup.get(), false);
  show(Icon_AdVideoGroup.get(), false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  setText(Icon_AdSourceText.get(), "");
  setText(Icon_AdTitle.get(), "");
  clearPicture(Icon_Advideo.get());
  clearPicture(Icon_AdImage.get());
  clearPicture(Icon_AdSmallImage.get());
  for (auto& image : Icon_AdThreeImages) clearPicture(image.get());
}

void ADCanvasIconInfo::showNativeAD(const JCLNaviteAdData& data) {
  infoNative();
  if (data.code != 200) return;
  if (data.adList.empty()) {
    world().log().info("ADCanvasIconInfo: the advertisement list is empty; nothing is shown");
    return;
  }
  const JCLNaviteAdItem& item = data.adList.front();
  setText(Icon_AdSourceText.get(), item.source);
  setText(Icon_AdTitle.get(), item.title);
  const glm::vec2 screen = world().app().screenSize();
  if (Icon_NativeAd) placeIconElement(*Icon_NativeAd, data.icon, screen);
  if (Icon_miniAD) placeIconElement(*Icon_miniAD, data.icon, screen);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;

  if (data.icon.type == 2) {
    if (Icon_miniAdCloseBtn) setUpCloseButton(*Icon_miniAdCloseBtn, data.config);
    const std::string& url = !item.icon.empty() ? item.icon
                             : item.imgUrlList.empty() ? item.icon
                                                       : item.imgUrlList.front();
    if (url.empty()) world().log().info("ADCanvasIconInfo: the mini advertisement has no picture address");
    download(url, Icon_miniAdImage.get());
    show(Icon_miniAD.get(), true);
  } else if (!showCard(item, data.config)) {
    return;
  }
  show(Icon_NativeGroup.get(), true);
  adId = item.adId;
  report("icon_reportAdShow");
}

bool ADCanvasIconInfo::showCard(const JCLNaviteAdItem& item, const JCLADConfig& config) {
  if (Icon_AdCloseBtn) setUpCloseButton(*Icon_AdCloseBtn, config);
  const std::vector<std::string>& urls = item.imgUrlList;
  const bool hasFirst = !urls.empty() && !urls.front().empty();
  switch (pictureLayoutFor(item.creativeType)) {
    case AdPictureLayout::LargeImage:
      if (!hasFirst) return false;
      download(urls.front(), Icon_AdImage.get());
      show(Icon_AdImageGroup.get(), true);
      break;
    case AdPictureLayout::Video:
      if (!hasFirst) return false;
      download(urls.front(), Icon_Advideo.get());
      show(Icon_AdVideoGroup.get(), true);
      break;
    case AdPictureLayout::SmallImage:
      if (hasFirst) download(urls.front(), Icon_AdSmallImage.get());
      show(Icon_AdSmallGroup.get(), true);
      break;
    case AdPictureLayout::ThreeImages:
      // The small card has room for the first picture only.
      if (!hasFirst) return false;
      if (!Icon_AdThreeImages.empty()) download(urls.front(), Icon_AdThreeImages.front().get());
      show(Icon_AdThreeGroup.get(), true);
      break;
    case AdPictureLayout::NoPicture:
      break;
  }
  show(Icon_NativeAd.get(), true);
  return true;
}

void ADCanvasIconInfo::download(const std::string& url, engine::Image* image) {
  if (url.empty()) return;
  if (!image) {
    world().log().error("ADCanvasIconInfo on \"" + gameObject().name() + "\": no image for the picture " + url);
    return;
  }
  if (engine::RoutineHandle h = startRoutine(DonwoladPic(url, image))) downloads_.push_back(h);
}

engine::Routine ADCanvasIconInfo::DonwoladPic(std::string url, engine::Ref<engine::Image> image) {
  ++running_;
  std::shared_ptr<engine::TextureDownload> request = engine::downloadTexture(world(), url);
  co_await *request;
  --running_;
  if (!request->error().empty()) {
    world().log().error(request->error() + "-----------------");
  } else if (engine::Image* target = image.get()) {
    target->setSprite(pictureFromTexture(request->texture()));
  }
  request.reset();
}

void ADCanvasIconInfo::report(const char* command) { ClientIdeSystem::Control(world(), command, adId); }

void ADCanvasIconInfo::clickNativeBtn() {
  world().log().info("点击广告");
  if (!adId.empty()) report("icon_reportAdClick");
}

void ADCanvasIconInfo::onNativeDownload() {
  world().log().info("点击下载按钮");
  if (!adId.empty()) report("icon_startDownload");
}

void ADCanvasIconInfo::onNativeClose() {
  world().log().info("关闭广告");
  show(Icon_NativeGroup.get(), false);
  infoNative();
  report("icon_reportAdclose");
}

void ADCanvasIconInfo::clickNativeCloseBg() {
  world().log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  world().log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasIconInfo::Func() {
  engine::VideoPlayer* player = Icon_Advideo ? Icon_Advideo->gameObject().getComponent<engine::VideoPlayer>() : nullptr;
  if (player) player->play();
  else world().log().error("ADCanvasIconInfo on \"" + gameObject().name() + "\": Icon_Advideo has no VideoPlayer");
}

void ADCanvasIconInfo::setIconShow(bool shown) { show(Icon_NativeGroup.get(), shown); }

void ADCanvasIconInfo::onCallNativeClose() {
  show(Icon_NativeGroup.get(), false);
  infoNative();
}

}  // namespace game
