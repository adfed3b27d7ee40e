#pragma once
// A stand-in for the rewarded-video advertising SDK. On its own it loads a video after
// `loadDelay` seconds of real time and reports it loaded (or failed). show() plays the loaded
// video: on success the listeners hear shown, then reward granted and closed on the next frame;
// on failure they hear failed. Afterwards the next video loads by itself. Tests can raise each
// event directly with the emit* calls. Each event is a signal; a listener is connected to all.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/System.h"
#include "kit/ads/RewardedVideoListener.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace kit {

struct RewardedVideoSettings {
  float loadDelay = 3.0f;     // seconds of real time before a video is reported loaded
  bool loadSucceeds = true;   // false: every load reports failure instead
  bool showSucceeds = true;   // false: show() reports failure and grants nothing
  bool loadOnStart = true;    // the SDK starts loading by itself, as the phone SDKs do
  bool reloadAfterShow = true;
};

class RewardedVideoAds : public engine::System {
 public:
  RewardedVideoAds(engine::World& world, RewardedVideoSettings settings);

  // The SDK's events, heard in the order the listeners connected.
  engine::Signal<> loaded;
  engine::Signal<std::string_view> failed;  // the error
  engine::Signal<> shown;
  engine::Signal<std::string_view> rewardGranted;  // the placement
  engine::Signal<> closed;

  // Connects every event to the listener's handlers. Listeners are held weakly: a destroyed
  // component or a released listener is skipped.
  void addListener(const std::shared_ptr<RewardedVideoListener>& listener);
  // `component` must also derive from RewardedVideoListener; otherwise an error line. Its
  // handlers run guarded: one that throws is an error line naming its object.
  void addListener(engine::Component& component);

  RewardedVideoSettings& settings() { return settings_; }
  bool isReady() const { return ready_; }
  bool isLoading() const { return loadDue_ >= 0.0; }
  // Starts a load unless one is ready or under way.
  void load();
  // Plays the ready video for `placement`; false (and a failed event) when none is ready.
  bool show(std::string_view placement);

  // Raise one event now, as the SDK would.
  void emitLoaded();
  void emitFailed(std::string_view error);
  void emitShown();
  void emitRewardGranted(std::string_view placement);
  void emitClosed();

  void beginFrame() override;

 private:
  engine::World& world_;
  RewardedVideoSettings settings_;
  bool ready_ = false;
  bool started_ = false;
  double loadDue_ = -1.0;
  bool rewardDue_ = false;
  std::string rewardPlacement_;
};

}  // namespace kit
