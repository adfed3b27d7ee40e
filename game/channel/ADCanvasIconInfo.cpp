/*
 * Turns the host's advertisement data into either a mini picture or a small card, and reports what
 * the player does with it. Showing starts by clearing the view, then fills in texts, position and
 * click switches, starts picture downloads, and last activates the group and reports. Each
 * download is a routine that sets its sprite when the request ends; the handles are kept so that
 * clearing can stop them. The click handlers work from the switches and the id that the last shown
 * advertisement left behind.
 */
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

// The other methods dereference these references without a null check, which relies on kRequired.
// The op strings are the names under which the handlers can be bound.
void ADCanvasIconInfo::describe(engine::Describer& d) {
  d.field("Icon_NativeGroup", Icon_NativeGroup, engine::kRequired);
  d.field("Icon_miniAD", Icon_miniAD, engine::kRequired);
  d.field("Icon_miniAdImage", Icon_miniAdImage, engine::kRequired);
  d.field("Icon_miniAdCloseBtn", Icon_miniAdCloseBtn, engine::kRequired);
  d.field("Icon_miniAdCloseIcon", Icon_miniAdCloseIcon, engine::kRequired);
  d.field("Icon_NativeAd", Icon_NativeAd, engine::kRequired);
  d.field("Icon_AdImageGroup", Icon_AdImageGroup, engine::kRequired);
  d.field("Icon_AdImage", Icon_AdImage, engine::kRequired);
  d.field("Icon_AdTextGroup", Icon_AdTextGroup, engine::kRequired);
  d.field("Icon_AdSmallGroup", Icon_AdSmallGroup, engine::kRequired);
  d.field("Icon_AdSmallImage", Icon_AdSmallImage, engine::kRequired);
  d.field("Icon_AdThreeGroup", Icon_AdThreeGroup, engine::kRequired);
  d.field("Icon_AdThreeImages", Icon_AdThreeImages, engine::kRequired);
  d.field("Icon_AdVideoGroup", Icon_AdVideoGroup, engine::kRequired);
  d.field("Icon_Advideo", Icon_Advideo, engine::kRequired);
  d.field("Icon_AdCloseBtn", Icon_AdCloseBtn, engine::kRequired);
  d.field("Icon_AdCloseIcon", Icon_AdCloseIcon, engine::kRequired);
  d.field("Icon_AdSourceText", Icon_AdSourceText, engine::kRequired);
  d.field("Icon_AdTitle", Icon_AdTitle, engine::kRequired);
  d.op("clickNativeBtn", &ADCanvasIconInfo::clickNativeBtn);
  d.op("onNativeDownload", &ADCanvasIconInfo::onNativeDownload);
  d.op("onNativeClose", &ADCanvasIconInfo::onNativeClose);
  d.op("clickNativeCloseBg", &ADCanvasIconInfo::clickNativeCloseBg);
  d.op("clickNativeTextGroup", &ADCanvasIconInfo::clickNativeTextGroup);
  d.op("Func", &ADCanvasIconInfo::Func);
  d.op("setIconShow", &ADCanvasIconInfo::setIconShow);
}

// Returns the view to empty. Downloads are stopped before the sprites are cleared, so none can
// fill an image again afterwards. Icon_NativeGroup and adId are left alone: callers switch the
// group themselves, and the close report still needs the id.
void ADCanvasIconInfo::infoNative() {
  for (engine::RoutineHandle h : downloads_) stopRoutine(h);
  downloads_.clear();
  // A stopped routine never reaches its own decrement, so the count is reset by hand.
  running_ = 0;
  Icon_miniAD->gameObject().setActive(false);
  Icon_miniAdImage->setSprite(nullptr);
  Icon_NativeAd->gameObject().setActive(false);
  Icon_AdImageGroup->setActive(false);
  Icon_AdSmallGroup->setActive(false);
  Icon_AdThreeGroup->setActive(false);
  Icon_AdVideoGroup->setActive(false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  Icon_AdSourceText->setText("");
  Icon_AdTitle->setText("");
  Icon_Advideo->setSprite(nullptr);
  Icon_AdImage->setSprite(nullptr);
  Icon_AdSmallImage->setSprite(nullptr);
  for (auto& image : Icon_AdThreeImages) image->setSprite(nullptr);
}

// Clears first, so a code other than 200 or an empty list leaves no trace of the previous
// advertisement's texts and pictures.
void ADCanvasIconInfo::showNativeAD(const JCLNaviteAdData& data) {
  infoNative();
  if (data.code != 200) return;
  if (data.adList.empty()) {
    world().log().info("ADCanvasIconInfo: the advertisement list is empty; nothing is shown");
    return;
  }
  const JCLNaviteAdItem& item = data.adList.front();
  Icon_AdSourceText->setText(item.source);
  Icon_AdTitle->setText(item.title);
  const glm::vec2 screen = world().app().screenSize();
  // Both roots are placed from the same data before the layout is chosen, so either branch below
  // finds its root in position.
  placeIconElement(*Icon_NativeAd, data.icon, screen);
  placeIconElement(*Icon_miniAD, data.icon, screen);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;

  if (data.icon.type == 2) {
    setUpCloseButton(*Icon_miniAdCloseBtn, data.config);
    // The icon address wins, then the first list entry. With an empty icon and the list {"a", "b"}
    // the result is "a"; with both empty it is the empty icon string, which download ignores, and
    // the mini view still opens without a picture.
    const std::string& url = !item.icon.empty() ? item.icon
                             : item.imgUrlList.empty() ? item.icon
                                                       : item.imgUrlList.front();
    if (url.empty()) world().log().info("ADCanvasIconInfo: the mini advertisement has no picture address");
    download(url, *Icon_miniAdImage);
    Icon_miniAD->gameObject().setActive(true);
  } else if (!showCard(item, data.config)) {
    // A card without its needed picture is neither activated nor reported as shown.
    return;
  }
  Icon_NativeGroup->setActive(true);
  // The id must be set before the report, because report sends adId along with the command.
  adId = item.adId;
  report("icon_reportAdShow");
}

// Chooses the group from the creative type and feeds it the first address. The root is activated
// only after the switch, so a false return leaves the card hidden.
bool ADCanvasIconInfo::showCard(const JCLNaviteAdItem& item, const JCLADConfig& config) {
  setUpCloseButton(*Icon_AdCloseBtn, config);
  const std::vector<std::string>& urls = item.imgUrlList;
  const bool hasFirst = !urls.empty() && !urls.front().empty();
  switch (pictureLayoutFor(item.creativeType)) {
    case AdPictureLayout::LargeImage:
      if (!hasFirst) return false;
      download(urls.front(), *Icon_AdImage);
      Icon_AdImageGroup->setActive(true);
      break;
    // The downloaded picture goes on the video's image; playback is started separately, by Func.
    case AdPictureLayout::Video:
      if (!hasFirst) return false;
      download(urls.front(), *Icon_Advideo);
      Icon_AdVideoGroup->setActive(true);
      break;
    // Unlike its neighbours, this layout opens even without an address, just with an empty image.
    case AdPictureLayout::SmallImage:
      if (hasFirst) download(urls.front(), *Icon_AdSmallImage);
      Icon_AdSmallGroup->setActive(true);
      break;
    case AdPictureLayout::ThreeImages:
      // The small card has room for the first picture only.
      if (!hasFirst) return false;
      download(urls.front(), *Icon_AdThreeImages.front());
      Icon_AdThreeGroup->setActive(true);
      break;
    case AdPictureLayout::NoPicture:
      break;
  }
  Icon_NativeAd->gameObject().setActive(true);
  return true;
}

// Starts one routine per picture and keeps its handle, which infoNative needs to stop it.
void ADCanvasIconInfo::download(const std::string& url, engine::Image& image) {
  if (url.empty()) return;
  if (engine::RoutineHandle h = startRoutine(DonwoladPic(url, &image))) downloads_.push_back(h);
}

// The address is taken by value because the routine outlives the caller's data across the wait.
// The image is a Ref that is checked again after the wait, since the object may be gone by then.
engine::Routine ADCanvasIconInfo::DonwoladPic(std::string url, engine::Ref<engine::Image> image) {
  ++running_;
  std::shared_ptr<engine::TextureDownload> request = engine::downloadTexture(world(), url);
  co_await *request;
  // Counted down before the outcome is examined, so success, error and a vanished image all end
  // the count alike.
  --running_;
  if (!request->error().empty()) {
    world().log().error(request->error() + "-----------------");
  } else if (engine::Image* target = image.get()) {
    target->setSprite(pictureFromTexture(request->texture()));
  }
  request.reset();
}

void ADCanvasIconInfo::report(const char* command) { ClientIdeSystem::Control(world(), command, adId); }

// An empty id means no advertisement has been shown yet, so nothing is reported.
void ADCanvasIconInfo::clickNativeBtn() {
  world().log().info("点击广告");
  if (!adId.empty()) report("icon_reportAdClick");
}

void ADCanvasIconInfo::onNativeDownload() {
  world().log().info("点击下载按钮");
  if (!adId.empty()) report("icon_startDownload");
}

// The report comes after the clearing and still carries the right id, because infoNative does not
// touch adId.
void ADCanvasIconInfo::onNativeClose() {
  world().log().info("关闭广告");
  Icon_NativeGroup->setActive(false);
  infoNative();
  report("icon_reportAdclose");
}

// A press on the close button's background counts as a click on the advertisement only if the data
// enabled it; clearing turns the switch off.
void ADCanvasIconInfo::clickNativeCloseBg() {
  world().log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  world().log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasIconInfo::Func() {
  if (auto* player = Icon_Advideo->gameObject().getComponent<engine::VideoPlayer>()) player->play();
  else world().log().error("ADCanvasIconInfo on \"" + gameObject().name() + "\": Icon_Advideo has no VideoPlayer");
}

// Toggles visibility alone: contents, switches and running downloads stay as they are.
void ADCanvasIconInfo::setIconShow(bool shown) { Icon_NativeGroup->setActive(shown); }

// The close that arrives through the view interface; it does the same as onNativeClose but sends
// no report back.
void ADCanvasIconInfo::onCallNativeClose() {
  Icon_NativeGroup->setActive(false);
  infoNative();
}

}  // namespace game
