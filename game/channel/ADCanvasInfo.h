#pragma once
// The native advertisement card, drawn by the game from the host's data: title, source, the
// call-to-action text, one of four picture layouts, and a close button sized and placed as the
// data says. It reports to the host when the card is shown, clicked, asked to download and
// closed. The component sits on the card's canvas and fits that canvas to the screen's shape.
//
// Pictures download in routines of this component; a new advertisement, a close or the scene's
// unload ends the ones still running, so a late picture never lands on another card.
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

class ADCanvasInfo : public engine::Behaviour, public NativeAdView {
 public:
  // Set on the scene object, all of them required: the load fails without one.
  engine::Ref<engine::GameObject> NativeAd;
  engine::Ref<engine::GameObject> AdImageGroup;
  engine::Ref<engine::Image> AdImage;
  engine::Ref<engine::GameObject> AdTextGroup;
  engine::Ref<engine::GameObject> AdSmallGroup;
  engine::Ref<engine::Image> AdSmallImage;
  engine::Ref<engine::GameObject> AdThreeGroup;
  std::vector<engine::Ref<engine::Image>> AdThreeImages;
  engine::Ref<engine::GameObject> AdVideoGroup;
  engine::Ref<engine::Image> Advideo;
  engine::Ref<engine::RectTransform> AdCloseBtn;
  engine::Ref<engine::GameObject> AdCloseIcon;
  engine::Ref<engine::GameObject> AdBtn;
  engine::Ref<engine::Text> AdBtnText;
  engine::Ref<engine::Text> AdSourceText;
  engine::Ref<engine::Text> AdTitle;

  // The current advertisement's click switches and id; the id survives closing.
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;

  void describe(engine::Describer& d) override;
  void start() override;

  void showNativeAD(const JCLNaviteAdData& data) override;
  void onCallNativeClose() override;

  // Bound to the card's controls.
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  void Func();

  // Empties the card: layouts hidden, texts and pictures cleared, downloads dropped.
  void infoNative();
  // Picture downloads still running.
  std::size_t downloadsRunning() const;

 private:
  engine::Routine DonwoladPic(std::string url, engine::Ref<engine::Image> image);
  void download(const std::string& url, engine::Image* image);
  void report(const char* command);
  std::vector<engine::RoutineHandle> downloads_;
  std::size_t running_ = 0;
};

}  // namespace game
