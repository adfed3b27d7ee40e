#pragma once
// The desktop stand-in for the host application. It logs every command it receives, answers
// the ones the game waits for with messages to the receiver object (`receiverObject`), and shows
// what a phone's host would show (HostPanel.h, HostToast.h):
//   "ADShowVideo", "TestADShowVideo"  -> a video card counting down `videoDelay` s of real time,
//                                        then "callMsg" (success); or "callFail" that much later
//                                        with the host's notice that the video did not load
//   "onChannelInfo"                   -> "callChannel" with the text of `channelFile`
//   "YinSiZhengCeVal"                 -> "callYSVal" with the text of `privacyFile`
//   "YinSiZhengCe"                    -> the privacy policy page, `privacyFile`'s text
//   "ADShowMoreExciting"              -> the channel's more-games page
//   "onAbPath"                        -> "callAbPath" with the list in `pathListFile` (HostList.h)
//   "ADShowNative", "TestADShowNative"-> "callNaviteData" with `nativeAdFile` and
//                                        "callIconNaviteData" with `iconAdFile`, when `nativeAds`
//   "ADShowQuit"                      -> the exit flow: the application quits
//   "ADShowTost"                      -> the notice, on screen for two seconds (HostToast.h)
// A web or store page the game opens (the store's rating page, the maker's page) is named on a
// page too, as the phone would open it; the desktop's browser is asked to open it as well. A
// page takes the back key while it is shown and closes, as a phone's page would.
// The sample advertisements name their pictures "{pictures}/<file>.png": the simulator serves the
// PNGs of `pictureFolder` from a loopback web server it starts with the first advertisement
// (PictureServer.h) and puts that server's address in their place.
// It can also replay a script of timed host messages (HostScript.h). Answers are posted to the
// message queue, so they arrive at the start of a later frame, never inside the call.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/host/HostBridge.h"
#include "kit/host/HostMessageQueue.h"
#include "kit/host/HostPanel.h"
#include "kit/host/HostScript.h"
#include "kit/host/HostToast.h"
#include "kit/host/PictureServer.h"

namespace engine {
class World;
}

namespace kit {

struct HostSimulatorSettings {
  std::string receiverObject = "ClientIdeMessage";
  bool videoSucceeds = true;
  float videoDelay = 1.0f;  // seconds of real time
  bool nativeAds = false;
  // Paths relative to the asset folder (or absolute).
  std::string channelFile = "host/channel.json";
  std::string privacyFile = "host/privacy.txt";
  std::string pathListFile = "host/abpaths.json";
  // A file "host/native_ad_<placement>.json" next to it answers that placement instead.
  std::string nativeAdFile = "host/native_ad.json";
  // The same for the icon view: "host/icon_ad_<placement>.json" first.
  std::string iconAdFile = "host/icon_ad.json";
  std::string pictureFolder = "host/pictures";
  std::string scriptFile;  // empty: no replay
};

struct HostCommand {
  std::string method;
  std::string argument;
  bool operator==(const HostCommand&) const = default;
};

class HostSimulator : public HostBridge {
 public:
  HostSimulator(engine::World& world, std::shared_ptr<HostMessageQueue> queue, HostSimulatorSettings settings);
  ~HostSimulator() override;
  HostSimulator(const HostSimulator&) = delete;
  HostSimulator& operator=(const HostSimulator&) = delete;

  HostCallResult call(std::string_view method, std::string_view argument) override;
  std::string_view kind() const override { return "simulator"; }
  void tick(double realTime) override;

  HostSimulatorSettings& settings() { return settings_; }
  // Every command received, in order.
  const std::vector<HostCommand>& commands() const { return commands_; }
  // Replays these messages, timed from the next tick. False (with error lines) for a bad file.
  bool loadScript(std::string_view file);
  void playScript(std::vector<HostScriptEntry> entries);
  std::size_t pendingCount() const { return pending_.size() + script_.size(); }
  const HostToast& toast() const { return toast_; }
  HostPanel& panel() { return panel_; }
  // The sample pictures' server, once an advertisement has needed it.
  const PictureServer* pictureServer() const { return pictures_.get(); }

 private:
  struct Pending {
    double due;
    HostMessage message;
  };
  void reply(std::string method, std::string argument, double delay = 0.0);
  bool readAsset(const std::string& file, std::string& text) const;
  void answerPathList();
  void showPrivacyPage();
  void showOpenedPage(std::string_view url);
  void startVideoCard();
  void answerNativeAd(std::string_view placement);
  // The advertisement file for this placement, else the general one; false when neither reads.
  bool readAdFile(const std::string& general, std::string_view placement, std::string& text) const;
  // Puts the picture server's address in place of "{pictures}", starting it when first needed.
  std::string withPictureAddress(std::string text);

  engine::World& world_;
  std::shared_ptr<HostMessageQueue> queue_;
  HostSimulatorSettings settings_;
  std::vector<HostCommand> commands_;
  std::vector<Pending> pending_;
  std::vector<HostScriptEntry> script_;
  std::size_t scriptNext_ = 0;
  double scriptStart_ = -1.0;
  bool scriptArmed_ = false;
  double now_ = 0.0;
  HostToast toast_;
  HostPanel panel_;
  double videoCardUntil_ = -1.0;  // real time the video card's countdown ends; below 0: none
  std::unique_ptr<PictureServer> pictures_;
  bool picturesFailed_ = false;
};

}  // namespace kit
