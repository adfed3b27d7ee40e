#pragma once
// The icon advertisement: a small card (or, in the "mini" layout, a single picture) that the
// host's data anchors to a screen edge or corner. It reports to the host with the "icon_"
// commands. NativeAdCard does the work it shares with the card view.
#include <vector>

#include "engine/core/Ref.h"
#include "game/channel/ChannelViews.h"
#include "game/channel/NativeAdCard.h"

namespace game {

class ADCanvasIconInfo : public NativeAdCard, public IconNativeAdView {
 public:
  ADCanvasIconInfo();

  // Set on the scene object, all of them required: the load fails without one.
  engine::Ref<engine::GameObject> Icon_NativeGroup;
  // The mini layout: one picture and its close button.
  engine::Ref<engine::RectTransform> Icon_miniAD;
  engine::Ref<engine::Image> Icon_miniAdImage;
  engine::Ref<engine::RectTransform> Icon_miniAdCloseBtn;
  engine::Ref<engine::GameObject> Icon_miniAdCloseIcon;
  // The small card: its layouts' groups and images, its close button and texts.
  engine::Ref<engine::RectTransform> Icon_NativeAd;
  engine::Ref<engine::GameObject> Icon_AdImageGroup, Icon_AdTextGroup, Icon_AdSmallGroup, Icon_AdThreeGroup,
      Icon_AdVideoGroup;
  engine::Ref<engine::Image> Icon_AdImage, Icon_AdSmallImage, Icon_Advideo;
  std::vector<engine::Ref<engine::Image>> Icon_AdThreeImages;
  engine::Ref<engine::RectTransform> Icon_AdCloseBtn;
  engine::Ref<engine::GameObject> Icon_AdCloseIcon;
  engine::Ref<engine::Text> Icon_AdSourceText, Icon_AdTitle;

  void describe(engine::Describer& d) override;

  void showNativeAD(const JCLNaviteAdData& data) override;
  void onCallNativeClose() override { hideWithoutReport(); }
  engine::Ref<engine::GameObject>& iconNativeGroup() override { return Icon_NativeGroup; }
  void infoNative() override;

  // Bound to a control, besides the ones every card has.
  void setIconShow(bool shown);

 protected:
  engine::GameObject& root() override { return *Icon_NativeGroup; }
};

}  // namespace game
