/*
 * Shows the first advertisement of the host's data in one of two layouts, a single picture or a
 * small card, chosen by the icon type. Each show starts by clearing the last one, then fills and
 * places the elements, and only at the end activates the group and reports to the host.
 */
#include "game/channel/ADCanvasIconInfo.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/JCLNaviteAdData.h"
#include "game/channel/NativeAdParts.h"

namespace game {

// Bases are constructed before members, so NativeAdCard may bind to these Icon_ members here but
// must not read them until construction is over.
ADCanvasIconInfo::ADCanvasIconInfo()
    : NativeAdCard({"ADCanvasIconInfo",
                    {"icon_reportAdShow", "icon_reportAdClick", "icon_startDownload", "icon_reportAdclose"},
                    DownloadLog::FailuresOnly, ThreePictures::FirstOnly},
                   {Icon_AdImageGroup, Icon_AdImage, Icon_AdTextGroup, Icon_AdSmallGroup, Icon_AdSmallImage,
                    Icon_AdThreeGroup, Icon_AdThreeImages, Icon_AdVideoGroup, Icon_Advideo, Icon_AdCloseBtn,
                    Icon_AdCloseIcon, Icon_AdSourceText, Icon_AdTitle}) {}

void ADCanvasIconInfo::describe(engine::Describer& d) {
  d.field("Icon_NativeGroup", Icon_NativeGroup, engine::kRequired);
  d.field("Icon_miniAD", Icon_miniAD, engine::kRequired);
  d.field("Icon_miniAdImage", Icon_miniAdImage, engine::kRequired);
  d.field("Icon_miniAdCloseBtn", Icon_miniAdCloseBtn, engine::kRequired);
  d.field("Icon_miniAdCloseIcon", Icon_miniAdCloseIcon, engine::kRequired);
  d.field("Icon_NativeAd", Icon_NativeAd, engine::kRequired);
  describeCard(d, "Icon_");
  d.op("setIconShow", &ADCanvasIconInfo::setIconShow);
}

// Hides both layouts, so a show that stops early leaves neither open, and drops the old sprite so
// that the next mini advertisement does not start with it.
void ADCanvasIconInfo::infoNative() {
  resetCard();
  Icon_miniAD->gameObject().setActive(false);
  Icon_miniAdImage->setSprite(nullptr);
  Icon_NativeAd->gameObject().setActive(false);
}

void ADCanvasIconInfo::showNativeAD(const JCLNaviteAdData& data) {
  infoNative();
  const JCLNaviteAdItem* item = firstItem(data);
  if (!item) return;
  showTexts(*item);
  const glm::vec2 screen = world().app().screenSize();
  placeIconElement(*Icon_NativeAd, data.icon, screen);
  placeIconElement(*Icon_miniAD, data.icon, screen);

  // Type 2 is the mini layout; every other value takes the card. Each passes takeConfig its own
  // close button.
  if (data.icon.type == 2) {
    takeConfig(data.config, *Icon_miniAdCloseBtn);
    // The item's icon wins, then the first listed picture: an empty icon with the list {a, b}
    // gives a. With neither, the empty icon itself is used, which keeps every branch an existing
    // string that the reference can bind to.
    const std::string& url = !item->icon.empty() ? item->icon
                             : item->imgUrlList.empty() ? item->icon
                                                        : item->imgUrlList.front();
    if (url.empty()) world().log().info("ADCanvasIconInfo: the mini advertisement has no picture address");
    download(url, Icon_miniAdImage.get());
    Icon_miniAD->gameObject().setActive(true);
  } else {
    takeConfig(data.config, *Icon_AdCloseBtn);
    if (!showPictures(*item)) return;
    Icon_NativeAd->gameObject().setActive(true);
  }
  Icon_NativeGroup->setActive(true);
  reportShown(*item);
}

// Switches the whole group as it stands, without clearing its contents.
void ADCanvasIconInfo::setIconShow(bool shown) { Icon_NativeGroup->setActive(shown); }

}  // namespace game
