#pragma once
// The native advertisement card, drawn by the game from the host's data: title, source, the
// call-to-action text, one of four picture layouts, and a close button sized and placed as the
// data says. It reports to the host when the card is shown, clicked, asked to download and
// closed. The component sits on the card's canvas and fits that canvas to the screen's shape.
// NativeAdCard does the work it shares with the icon view.
#include <vector>

#include "engine/core/Ref.h"
#include "game/channel/ChannelViews.h"
#include "game/channel/NativeAdCard.h"

namespace game {

class ADCanvasInfo : public NativeAdCard, public NativeAdView {
 public:
  ADCanvasInfo();

  // Set on the scene object, all of them required: the load fails without one.
  engine::Ref<engine::GameObject> NativeAd;
  // The card: its layouts' groups and images, its close button, call-to-action and texts.
  engine::Ref<engine::GameObject> AdImageGroup, AdTextGroup, AdSmallGroup, AdThreeGroup, AdVideoGroup;
  engine::Ref<engine::Image> AdImage, AdSmallImage, Advideo;
  std::vector<engine::Ref<engine::Image>> AdThreeImages;
  engine::Ref<engine::RectTransform> AdCloseBtn;
  engine::Ref<engine::GameObject> AdCloseIcon, AdBtn;
  engine::Ref<engine::Text> AdBtnText, AdSourceText, AdTitle;

  void describe(engine::Describer& d) override;
  void start() override;

  void showNativeAD(const JCLNaviteAdData& data) override;
  void onCallNativeClose() override { hideWithoutReport(); }
  void infoNative() override;

 protected:
  engine::GameObject& root() override { return *NativeAd; }
};

}  // namespace game
