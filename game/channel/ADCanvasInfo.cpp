/*
 * Shows the first advertisement of the host's data as a card with a labelled button. The canvas is
 * fitted to the screen once, at start; each show then clears the card, fills it, and activates and
 * reports it only if its pictures could be shown.
 */
#include "game/channel/ADCanvasInfo.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/JCLNaviteAdData.h"
#include "game/channel/ScreenFit.h"

namespace game {

ADCanvasInfo::ADCanvasInfo()
    : NativeAdCard({"ADCanvasInfo", {"reportAdShow", "reportAdClick", "startDownload", "reportAdclose"},
                    DownloadLog::EveryStep, ThreePictures::Every},
                   {AdImageGroup, AdImage, AdTextGroup, AdSmallGroup, AdSmallImage, AdThreeGroup, AdThreeImages,
                    AdVideoGroup, Advideo, AdCloseBtn, AdCloseIcon, AdSourceText, AdTitle}) {}

void ADCanvasInfo::describe(engine::Describer& d) {
  d.field("NativeAd", NativeAd, engine::kRequired);
  d.field("AdBtn", AdBtn, engine::kRequired);
  d.field("AdBtnText", AdBtnText, engine::kRequired);
  describeCard(d, "");
}

// The screen size is read only here, so a later change of size is not followed. Without a scaler
// the view logs an error and carries on unfitted.
void ADCanvasInfo::start() {
  if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>())
    fitCanvasToScreen(*scaler, world().app().screenSize());
  else
    world().log().error("ADCanvasInfo on \"" + gameObject().name() + "\": there is no CanvasScaler on its object");
}

// The button's label is not among the parts handed to NativeAdCard, so it is cleared here.
void ADCanvasInfo::infoNative() {
  resetCard();
  AdBtnText->setText("");
}

void ADCanvasInfo::showNativeAD(const JCLNaviteAdData& data) {
  infoNative();
  world().log().info(engine::clipForLog(toJson(data)) + "=================>>>>>>>>>>>");
  const JCLNaviteAdItem* item = firstItem(data);
  if (!item) return;
  showTexts(*item);
  AdBtnText->setText(item->clickBtnTxt);
  world().log().info(engine::clipForLog(toJson(data.config)) + "============>希纳是");
  takeConfig(data.config, *AdCloseBtn);
  // A false result returns before the card is activated, so the host is never told of an
  // advertisement that was not shown.
  if (!showPictures(*item)) return;
  NativeAd->setActive(true);
  reportShown(*item);
}

}  // namespace game
