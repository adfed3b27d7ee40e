#pragma once
// The work both native-advertisement views do: the card's picture layout, the picture downloads,
// the close button and click switches from the advertisement's config, the reports to the host
// and the player's clicks. A view names its own fields and reports; this base does the rest.
//
// Pictures download in routines of the view; a new advertisement, a close or the scene's unload
// ends the ones still running, so a late picture never lands on another card.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct JCLADConfig;
struct JCLNaviteAdData;
struct JCLNaviteAdItem;

class NativeAdCard : public engine::Behaviour {
 public:
  // The current advertisement's click switches and id; the id survives closing.
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;

  // Bound to the view's controls.
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  void Func();

  // Empties the view: layouts hidden, texts and pictures cleared, downloads dropped.
  virtual void infoNative() = 0;
  // The host's hide order: like a close, without a report.
  void hideWithoutReport();
  // Picture downloads still running.
  std::size_t downloadsRunning() const { return running_; }

 protected:
  // The host commands a view reports with.
  struct Reports {
    const char* shown;
    const char* click;
    const char* download;
    const char* close;
  };
  // The card view tells the host's log every step of a download; the icon view only its failures.
  enum class DownloadLog { EveryStep, FailuresOnly };
  // The card view puts the first picture behind the three, then one picture per image; the
  // small icon card has room for the first picture only, on its first image.
  enum class ThreePictures { Every, FirstOnly };

  // The fields every card has, by the card view's names; the icon view's carry the prefix
  // "Icon_". All of them are set on the scene object and required.
  struct CardFields {
    engine::Ref<engine::GameObject>& AdImageGroup;
    engine::Ref<engine::Image>& AdImage;
    engine::Ref<engine::GameObject>& AdTextGroup;
    engine::Ref<engine::GameObject>& AdSmallGroup;
    engine::Ref<engine::Image>& AdSmallImage;
    engine::Ref<engine::GameObject>& AdThreeGroup;
    std::vector<engine::Ref<engine::Image>>& AdThreeImages;
    engine::Ref<engine::GameObject>& AdVideoGroup;
    engine::Ref<engine::Image>& Advideo;
    engine::Ref<engine::RectTransform>& AdCloseBtn;
    engine::Ref<engine::GameObject>& AdCloseIcon;
    engine::Ref<engine::Text>& AdSourceText;
    engine::Ref<engine::Text>& AdTitle;
  };
  // How a view differs: its name in error lines, its reports, its download lines, its three pictures.
  struct ViewKind {
    const char* name;
    Reports reports;
    DownloadLog downloadLog;
    ThreePictures threePictures;
  };
  // `fields` are the view's own members; they are not read before the view is built.
  NativeAdCard(ViewKind kind, CardFields fields) : kind_(kind), card_(fields) {}
  CardFields& card() { return card_; }
  // What closing hides.
  virtual engine::GameObject& root() = 0;

  // Lists the card's fields (named with `prefix`) and the shared controls' operations.
  void describeCard(engine::Describer& d, const std::string& prefix);
  // The reset both views share: downloads stopped, layouts hidden, switches off, pictures removed.
  void resetCard();
  // The advertisement to show, or none (code other than 200, an empty list: a line says which).
  const JCLNaviteAdItem* firstItem(const JCLNaviteAdData& data);
  // Click switches from the config, and the close button's size, place and colour.
  void takeConfig(const JCLADConfig& config, engine::RectTransform& closeButton);
  // The item's source and title.
  void showTexts(const JCLNaviteAdItem& item);
  // Downloads and shows the layout's pictures; false when the picture it needs is missing.
  bool showPictures(const JCLNaviteAdItem& item);
  // The card is up: remember its id and report it shown.
  void reportShown(const JCLNaviteAdItem& item);
  void download(const std::string& url, engine::Image* image);
  void report(const char* command);

 private:
  engine::Routine DonwoladPic(std::string url, engine::Ref<engine::Image> image);
  engine::Image* threeGroupImage() const;

  ViewKind kind_;
  CardFields card_;
  std::vector<engine::RoutineHandle> downloads_;
  std::size_t running_ = 0;
};

}  // namespace game
