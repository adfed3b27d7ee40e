/*
 * Fills a card with one advertisement, downloads its pictures and reports to the host what happens
 * to it. The item's creative type picks the layout, and each picture is fetched by its own
 * DonwoladPic() routine, whose handle goes into downloads_ so that resetCard() can stop it.
 * Reports go through report(), which sends the adId that reportShown() stored. card_ holds
 * references, so what is set through it lands in the view's own fields.
 */
#include "game/channel/NativeAdCard.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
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

// Null for a view that shows only the first picture, and also when AdThreeGroup's object carries
// no Image. resetCard() skips a null; download() logs it.
engine::Image* NativeAdCard::threeGroupImage() const {
  return kind_.threePictures == ThreePictures::Every ? card_.AdThreeGroup->getComponent<engine::Image>() : nullptr;
}

void NativeAdCard::describeCard(engine::Describer& d, const std::string& prefix) {
  CardFields& c = card_;
  d.field(prefix + "AdImageGroup", c.AdImageGroup, engine::kRequired);
  d.field(prefix + "AdImage", c.AdImage, engine::kRequired);
  d.field(prefix + "AdTextGroup", c.AdTextGroup, engine::kRequired);
  d.field(prefix + "AdSmallGroup", c.AdSmallGroup, engine::kRequired);
  d.field(prefix + "AdSmallImage", c.AdSmallImage, engine::kRequired);
  d.field(prefix + "AdThreeGroup", c.AdThreeGroup, engine::kRequired);
  d.field(prefix + "AdThreeImages", c.AdThreeImages, engine::kRequired);
  d.field(prefix + "AdVideoGroup", c.AdVideoGroup, engine::kRequired);
  d.field(prefix + "Advideo", c.Advideo, engine::kRequired);
  d.field(prefix + "AdCloseBtn", c.AdCloseBtn, engine::kRequired);
  d.field(prefix + "AdCloseIcon", c.AdCloseIcon, engine::kRequired);
  d.field(prefix + "AdSourceText", c.AdSourceText, engine::kRequired);
  d.field(prefix + "AdTitle", c.AdTitle, engine::kRequired);
  // The operations carry no prefix, unlike the fields, so each view answers to the same operation
  // names.
  d.op("clickNativeBtn", &NativeAdCard::clickNativeBtn);
  d.op("onNativeDownload", &NativeAdCard::onNativeDownload);
  d.op("onNativeClose", &NativeAdCard::onNativeClose);
  d.op("clickNativeCloseBg", &NativeAdCard::clickNativeCloseBg);
  d.op("clickNativeTextGroup", &NativeAdCard::clickNativeTextGroup);
  d.op("Func", &NativeAdCard::Func);
}

void NativeAdCard::resetCard() {
  for (engine::RoutineHandle h : downloads_) stopRoutine(h);
  downloads_.clear();
  // A routine stopped during its wait never reaches its own --running_, so the count is put back
  // to zero here.
  running_ = 0;
  CardFields& c = card_;
  c.AdImageGroup->setActive(false);
  c.AdSmallGroup->setActive(false);
  c.AdThreeGroup->setActive(false);
  c.AdVideoGroup->setActive(false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  c.AdSourceText->setText("");
  c.AdTitle->setText("");
  c.Advideo->setSprite(nullptr);
  c.AdImage->setSprite(nullptr);
  c.AdSmallImage->setSprite(nullptr);
  for (auto& image : c.AdThreeImages) image->setSprite(nullptr);
  if (engine::Image* behind = threeGroupImage()) behind->setSprite(nullptr);
}

// The result points into `data`, so it is valid only while that record lives and its list is
// unchanged. The code is tested first: a reply with code 0 and an empty list gives null without
// the line about the list.
const JCLNaviteAdItem* NativeAdCard::firstItem(const JCLNaviteAdData& data) {
  if (data.code != 200) return nullptr;
  if (data.adList.empty()) {
    world().log().info(std::string(kind_.name) + ": the advertisement list is empty; nothing is shown");
    return nullptr;
  }
  return &data.adList.front();
}

void NativeAdCard::showTexts(const JCLNaviteAdItem& item) {
  CardFields& c = card_;
  c.AdSourceText->setText(item.source);
  c.AdTitle->setText(item.title);
}

// resetCard() turns both switches off, so this has to run after it for the advertisement's own
// switches to hold.
void NativeAdCard::takeConfig(const JCLADConfig& config, engine::RectTransform& closeButton) {
  setUpCloseButton(closeButton, config);
  AdTextGroupBtn = config.isTextBtn;
  AdCloseIconBtn = config.closeBgBtn;
}

// Each false return comes before a download starts or a group opens, so the card stays as it was.
// An empty first URL counts as missing even when later ones are filled.
bool NativeAdCard::showPictures(const JCLNaviteAdItem& item) {
  CardFields& c = card_;
  const std::vector<std::string>& urls = item.imgUrlList;
  const bool hasFirst = !urls.empty() && !urls.front().empty();
  switch (pictureLayoutFor(item.creativeType)) {
    case AdPictureLayout::LargeImage:
      if (!hasFirst) return false;
      download(urls.front(), c.AdImage.get());
      c.AdImageGroup->setActive(true);
      break;
    case AdPictureLayout::Video:
      if (!hasFirst) return false;
      download(urls.front(), c.Advideo.get());
      c.AdVideoGroup->setActive(true);
      break;
    case AdPictureLayout::SmallImage:
      if (hasFirst) download(urls.front(), c.AdSmallImage.get());
      c.AdSmallGroup->setActive(true);
      break;
    case AdPictureLayout::ThreeImages:
      if (!hasFirst) return false;
      if (kind_.threePictures == ThreePictures::Every) {
        // The first URL is requested twice, for the group's own image and for the first of the
        // three. With 5 URLs and 3 images that makes 4 downloads, and the last two URLs go unused.
        // An empty URL further on leaves its image without a picture but does not fail the card.
        download(urls.front(), threeGroupImage());
        for (std::size_t i = 0; i < urls.size() && i < c.AdThreeImages.size(); ++i)
          download(urls[i], c.AdThreeImages[i].get());
      } else {
        download(urls.front(), c.AdThreeImages.empty() ? nullptr : c.AdThreeImages.front().get());
      }
      c.AdThreeGroup->setActive(true);
      break;
    case AdPictureLayout::NoPicture:
      break;
  }
  return true;
}

void NativeAdCard::reportShown(const JCLNaviteAdItem& item) {
  // Stored before the report, because report() sends this member.
  adId = item.adId;
  report(kind_.reports.shown);
}

void NativeAdCard::download(const std::string& url, engine::Image* image) {
  // The scene sets every image; only the three-picture group's own is looked up.
  if (!image) {
    world().log().error(std::string(kind_.name) + " on \"" + gameObject().name() + "\": no image for the picture " + engine::clipForLog(url));
    return;
  }
  if (url.empty()) return;
  // The handle stays in the list after its routine ends, until resetCard() clears it.
  if (engine::RoutineHandle h = startRoutine(DonwoladPic(url, image))) downloads_.push_back(h);
}

// Takes the URL by value because the routine can outlive the caller's string. The image is tested
// only after the wait, and a null one just drops the texture.
engine::Routine NativeAdCard::DonwoladPic(std::string url, engine::Ref<engine::Image> image) {
  const bool everyStep = kind_.downloadLog == DownloadLog::EveryStep;
  engine::Log& log = world().log();
  ++running_;
  if (everyStep) {
    log.info("开始加载图片" + engine::clipForLog(url));
    log.info("请求中");
  }
  std::shared_ptr<engine::TextureDownload> request = engine::downloadTexture(world(), url);
  co_await *request;
  // Counted down before the outcome is looked at, so a failed download leaves the count as well.
  --running_;
  if (everyStep) log.info(std::string(request->isDone() ? "True" : "False") + "请求完毕");
  if (!request->error().empty()) {
    if (everyStep) log.info(engine::clipForLog(request->error()) + "-----------------");
    else log.error(engine::clipForLog(request->error()) + "-----------------");
  } else if (engine::Image* target = image.get()) {
    auto picture = pictureFromTexture(request->texture());
    if (everyStep) log.info("图片加载完成" + describePicture(*picture));
    target->setSprite(std::move(picture));
  }
  request.reset();  // the request goes with the routine either way
}

void NativeAdCard::report(const char* command) { ClientIdeSystem::Control(world(), command, adId); }

void NativeAdCard::clickNativeBtn() {
  world().log().info("点击广告");
  if (!adId.empty()) report(kind_.reports.click);
}

void NativeAdCard::onNativeDownload() {
  world().log().info("点击下载按钮");
  if (!adId.empty()) report(kind_.reports.download);
}

// resetCard() keeps adId, so the report can follow the reset and still name the advertisement.
// Unlike a click or download report, this one is sent with an empty id too.
void NativeAdCard::onNativeClose() {
  world().log().info("关闭广告");
  hideWithoutReport();
  report(kind_.reports.close);
}

void NativeAdCard::hideWithoutReport() {
  root().setActive(false);
  infoNative();
}

// With the switch on, the tap counts as a click on the advertisement: it also logs
// clickNativeBtn()'s line and is reported only when adId is set.
void NativeAdCard::clickNativeCloseBg() {
  world().log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void NativeAdCard::clickNativeTextGroup() {
  world().log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void NativeAdCard::Func() {
  engine::Image& video = *card_.Advideo;
  if (auto* player = video.gameObject().getComponent<engine::VideoPlayer>()) player->play();
  else world().log().error(std::string(kind_.name) + " on \"" + gameObject().name() + "\": its video image has no VideoPlayer");
}

}  // namespace game
