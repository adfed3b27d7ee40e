/*
 * Fills the native advertisement card from the host's data and reports the player's actions under
 * the current id. A new advertisement first empties the card, then sets texts, close button and
 * click switches, picks a picture layout, and only then activates the card and reports it.
 * Pictures arrive later through download routines, whose handles are kept so that infoNative can
 * stop them. Both ways of closing share that same clearing step, and only the player's own close
 * is reported.
 */
#include "game/channel/ADCanvasInfo.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/net/TextureDownload.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/channel/JCLNaviteAdData.h"
#include "game/channel/NativeAdParts.h"
#include "game/channel/ScreenFit.h"

namespace game {

// Required fields let the rest of the class dereference them unchecked. The optional pieces, such
// as the scaler and the video player, are looked up when used and logged if absent.
void ADCanvasInfo::describe(engine::Describer& d) {
  d.field("NativeAd", NativeAd, engine::kRequired);
  d.field("AdImageGroup", AdImageGroup, engine::kRequired);
  d.field("AdImage", AdImage, engine::kRequired);
  d.field("AdTextGroup", AdTextGroup, engine::kRequired);
  d.field("AdSmallGroup", AdSmallGroup, engine::kRequired);
  d.field("AdSmallImage", AdSmallImage, engine::kRequired);
  d.field("AdThreeGroup", AdThreeGroup, engine::kRequired);
  d.field("AdThreeImages", AdThreeImages, engine::kRequired);
  d.field("AdVideoGroup", AdVideoGroup, engine::kRequired);
  d.field("Advideo", Advideo, engine::kRequired);
  d.field("AdCloseBtn", AdCloseBtn, engine::kRequired);
  d.field("AdCloseIcon", AdCloseIcon, engine::kRequired);
  d.field("AdBtn", AdBtn, engine::kRequired);
  d.field("AdBtnText", AdBtnText, engine::kRequired);
  d.field("AdSourceText", AdSourceText, engine::kRequired);
  d.field("AdTitle", AdTitle, engine::kRequired);
  d.op("clickNativeBtn", &ADCanvasInfo::clickNativeBtn);
  d.op("onNativeDownload", &ADCanvasInfo::onNativeDownload);
  d.op("onNativeClose", &ADCanvasInfo::onNativeClose);
  d.op("clickNativeCloseBg", &ADCanvasInfo::clickNativeCloseBg);
  d.op("clickNativeTextGroup", &ADCanvasInfo::clickNativeTextGroup);
  d.op("Func", &ADCanvasInfo::Func);
}

// The scaler must sit on this very object. The screen size is read here once, not again for later
// advertisements.
void ADCanvasInfo::start() {
  if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>())
    fitCanvasToScreen(*scaler, world().app().screenSize());
  else
    world().log().error("ADCanvasInfo on \"" + gameObject().name() + "\": there is no CanvasScaler on its object");
}

// NativeAd itself is not hidden here, so closing callers switch it off themselves. Stopping the
// routines comes before clearing the sprites, which keeps an older download from refilling them.
void ADCanvasInfo::infoNative() {
  for (engine::RoutineHandle h : downloads_) stopRoutine(h);
  downloads_.clear();
  // Stopped routines do not get to count themselves down.
  running_ = 0;
  AdImageGroup->setActive(false);
  AdSmallGroup->setActive(false);
  AdThreeGroup->setActive(false);
  AdVideoGroup->setActive(false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  AdSourceText->setText("");
  AdBtnText->setText("");
  AdTitle->setText("");
  Advideo->setSprite(nullptr);
  AdImage->setSprite(nullptr);
  AdSmallImage->setSprite(nullptr);
  for (auto& image : AdThreeImages) image->setSprite(nullptr);
  // The three-picture group may carry a picture of its own behind the three.
  if (auto* behind = AdThreeGroup->getComponent<engine::Image>()) behind->setSprite(nullptr);
}

// The reset precedes the checks on code and list, so a refused answer also empties the card and
// ends its downloads.
void ADCanvasInfo::showNativeAD(const JCLNaviteAdData& data) {
  infoNative();
  world().log().info(toJson(data) + "=================>>>>>>>>>>>");
  if (data.code != 200) return;
  if (data.adList.empty()) {
    world().log().info("ADCanvasInfo: the advertisement list is empty; nothing is shown");
    return;
  }
  const JCLNaviteAdItem& item = data.adList.front();
  AdSourceText->setText(item.source);
  AdBtnText->setText(item.clickBtnTxt);
  AdTitle->setText(item.title);
  world().log().info(toJson(data.config) + "============>希纳是");
  setUpCloseButton(*AdCloseBtn, data.config);
  // The switches are copied out of the data because the click handlers run later, when only the
  // members are at hand.
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;

  const std::vector<std::string>& urls = item.imgUrlList;
  const bool hasFirst = !urls.empty() && !urls.front().empty();
  switch (pictureLayoutFor(item.creativeType)) {
    case AdPictureLayout::LargeImage:
      // Returning instead of breaking skips the activation, the new id and the report below.
      if (!hasFirst) return;
      download(urls.front(), AdImage.get());
      AdImageGroup->setActive(true);
      break;
    case AdPictureLayout::Video:
      if (!hasFirst) return;
      download(urls.front(), Advideo.get());
      AdVideoGroup->setActive(true);
      break;
    // A small picture is optional: without an address the group still opens, with its image blank.
    case AdPictureLayout::SmallImage:
      if (hasFirst) download(urls.front(), AdSmallImage.get());
      AdSmallGroup->setActive(true);
      break;
    case AdPictureLayout::ThreeImages:
      if (!hasFirst) return;
      // The first picture is also fetched for the group's own image. If the group has none,
      // download logs it and the three slots are still filled.
      download(urls.front(), AdThreeGroup->getComponent<engine::Image>());
      // Bounded by both lists. With three slots, two addresses fill slots 0 and 1 and leave slot 2
      // cleared, while five addresses use just the first three.
      for (std::size_t i = 0; i < urls.size() && i < AdThreeImages.size(); ++i)
        download(urls[i], AdThreeImages[i].get());
      AdThreeGroup->setActive(true);
      break;
    case AdPictureLayout::NoPicture:
      break;
  }
  NativeAd->setActive(true);
  // Set ahead of the report, which reads adId.
  adId = item.adId;
  report("reportAdShow");
}

void ADCanvasInfo::download(const std::string& url, engine::Image* image) {
  // The scene sets every image; only the three-picture group's own is looked up here.
  if (!image) {
    world().log().error("ADCanvasInfo on \"" + gameObject().name() + "\": no image for the picture " + url);
    return;
  }
  // A blank entry is skipped on its own: for {"a", "", "c"} slot 1 stays empty and slot 2 still
  // gets "c".
  if (url.empty()) return;
  if (engine::RoutineHandle h = startRoutine(DonwoladPic(url, image))) downloads_.push_back(h);
}

// Owns a copy of the address, as the caller's string may be gone when the wait ends. The Ref is
// resolved only after the wait, so an image destroyed meanwhile is simply not filled.
engine::Routine ADCanvasInfo::DonwoladPic(std::string url, engine::Ref<engine::Image> image) {
  ++running_;
  world().log().info("开始加载图片" + url);
  world().log().info("请求中");
  std::shared_ptr<engine::TextureDownload> request = engine::downloadTexture(world(), url);
  co_await *request;
  // Placed ahead of the error check so that a failed request also leaves the count.
  --running_;
  world().log().info(std::string(request->isDone() ? "True" : "False") + "请求完毕");
  if (!request->error().empty()) {
    world().log().info(request->error() + "-----------------");
  } else if (engine::Image* target = image.get()) {
    auto picture = pictureFromTexture(request->texture());
    // The description is logged before the move below, which gives the picture away.
    world().log().info("图片加载完成" + describePicture(*picture));
    target->setSprite(std::move(picture));
  }
  request.reset();  // the request goes with the routine either way
}

std::size_t ADCanvasInfo::downloadsRunning() const { return running_; }

void ADCanvasInfo::report(const char* command) { ClientIdeSystem::Control(world(), command, adId); }

// Also the target of the background and text handlers, so their clicks give the same report.
// Before a first advertisement the id is empty and only the log line appears.
void ADCanvasInfo::clickNativeBtn() {
  world().log().info("点击广告");
  if (!adId.empty()) report("reportAdClick");
}

void ADCanvasInfo::onNativeDownload() {
  world().log().info("点击下载按钮");
  if (!adId.empty()) report("startDownload");
}

// Clearing keeps adId, so the report that follows still names the closed advertisement.
void ADCanvasInfo::onNativeClose() {
  world().log().info("关闭广告");
  NativeAd->setActive(false);
  infoNative();
  report("reportAdclose");
}

void ADCanvasInfo::clickNativeCloseBg() {
  world().log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

// Lets a press on the text count as an advertisement click when the data's isTextBtn allowed it.
void ADCanvasInfo::clickNativeTextGroup() {
  world().log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

// The player is expected on the same object as the Advideo image and is looked up at each call.
void ADCanvasInfo::Func() {
  if (auto* player = Advideo->gameObject().getComponent<engine::VideoPlayer>()) player->play();
  else world().log().error("ADCanvasInfo on \"" + gameObject().name() + "\": Advideo has no VideoPlayer");
}

// Closes without reporting, for a close that comes through the view interface and not from the
// card's button.
void ADCanvasInfo::onCallNativeClose() {
  NativeAd->setActive(false);
  infoNative();
}

}  // namespace game
