#pragma once
// The icon advertisement: a small card (or, in the "mini" layout, a single picture) that the
// host's data anchors to a screen edge or corner. It reports to the host with the "icon_"
// commands. Like the card view, its picture downloads end with a new advertisement, a close or
// the scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/channel/ChannelViews.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct JCLADConfig;
struct JCLNaviteAdItem;

class ADCanvasIconInfo : public engine::Behaviour, public IconNativeAdView {
 public:
  // Set on the scene object, all of them required: the load fails without one.
  engine::Ref<engine::GameObject> Icon_NativeGroup;
  engine::Ref<engine::RectTransform> Icon_miniAD;
  engine::Ref<engine::Image> Icon_miniAdImage;
  engine::Ref<engine::RectTransform> Icon_miniAdCloseBtn;
  engine::Ref<engine::GameObject> Icon_miniAdCloseIcon;
  engine::Ref<engine::RectTransform> Icon_NativeAd;
  engine::Ref<engine::GameObject> Icon_AdImageGroup;
  engine::Ref<engine::Image> Icon_AdImage;
  engine::Ref<engine::GameObject> Icon_AdTextGroup;
  engine::Ref<engine::GameObject> Icon_AdSmallGroup;
  engine::Ref<engine::Image> Icon_AdSmallImage;
  engine::Ref<engine::GameObject> Icon_AdThreeGroup;
  std::vector<engine::Ref<engine::Image>> Icon_AdThreeImages;
  engine::Ref<engine::GameObject> Icon_AdVideoGroup;
  engine::Ref<engine::Image> Icon_Advideo;
  engine::Ref<engine::RectTransform> Icon_AdCloseBtn;
  engine::Ref<engine::GameObject> Icon_AdCloseIcon;
  engine::Ref<engine::Text> Icon_AdSourceText;
  engine::Ref<engine::Text> Icon_AdTitle;

  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;

  void describe(engine::Describer& d) override;

  void showNativeAD(const JCLNaviteAdData& data) override;
  void onCallNativeClose() override;
  engine::Ref<engine::GameObject>& iconNativeGroup() override { return Icon_NativeGroup; }

  // Bound to the view's controls.
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  void Func();
  void setIconShow(bool shown);

  void infoNative();
  std::size_t downloadsRunning() const { return running_; }

 private:
  // Shows the card layout; false when the advertisement lacks the picture its layout needs.
  bool showCard(const JCLNaviteAdItem& item, const JCLADConfig& config);
  engine::Routine DonwoladPic(std::string url, engine::Ref<engine::Image> image);
  void download(const std::string& url, engine::Image& image);
  void report(const char* command);
  std::vector<engine::RoutineHandle> downloads_;
  std::size_t running_ = 0;
};

}  // namespace game
