/*
 * Runs a small state machine over a ready flag, a load due time and a pending reward. load() only
 * sets the due time, and beginFrame() later turns it into a loaded or failed event. show() uses up
 * the ready video, reports it shown at once and leaves the reward and the close for the next
 * beginFrame(). The emit calls change the state they imply before they invoke the signal, so
 * handlers see it up to date.
 */
#include "kit/ads/RewardedVideoAds.h"

#include "engine/core/World.h"

namespace kit {

RewardedVideoAds::RewardedVideoAds(engine::World& world, RewardedVideoSettings settings)
    : world_(world), settings_(settings) {}

void RewardedVideoAds::addListener(const std::shared_ptr<RewardedVideoListener>& listener) {
  // The handlers capture only this weak pointer; a shared one would keep the listener alive as
  // long as the signals.
  const std::weak_ptr<RewardedVideoListener> weak = listener;
  loaded.connect([weak] {
    if (auto l = weak.lock()) l->onRewardedVideoLoaded();
  });
  failed.connect([weak](std::string_view error) {
    if (auto l = weak.lock()) l->onRewardedVideoFailed(error);
  });
  shown.connect([weak] {
    if (auto l = weak.lock()) l->onRewardedVideoShown();
  });
  rewardGranted.connect([weak](std::string_view placement) {
    if (auto l = weak.lock()) l->onRewardGranted(placement);
  });
  closed.connect([weak] {
    if (auto l = weak.lock()) l->onRewardedVideoClosed();
  });
}

void RewardedVideoAds::addListener(engine::Component& component) {
  if (!dynamic_cast<RewardedVideoListener*>(&component)) {
    world_.log().error("Rewarded video: a component of '" + component.name() +
                       "' was added as a listener but does not implement RewardedVideoListener");
    return;
  }
  // A cross-cast: Component and RewardedVideoListener are separate bases of the same object.
  auto* l = dynamic_cast<RewardedVideoListener*>(&component);
  // The connections skip the component once it is destroyed, so it is only reached alive.
  const auto told = [this, &component](auto&& tell) {
    world_.guarded(component.gameObject(), "rewarded video listener", tell);
  };
  const auto life = component.lifeToken();
  loaded.connect([told, l] { told([&] { l->onRewardedVideoLoaded(); }); }, life);
  failed.connect([told, l](std::string_view error) { told([&] { l->onRewardedVideoFailed(error); }); }, life);
  shown.connect([told, l] { told([&] { l->onRewardedVideoShown(); }); }, life);
  rewardGranted.connect([told, l](std::string_view placement) { told([&] { l->onRewardGranted(placement); }); },
                        life);
  closed.connect([told, l] { told([&] { l->onRewardedVideoClosed(); }); }, life);
}

void RewardedVideoAds::load() {
  if (ready_ || isLoading()) return;
  // Any due time of zero or more means a load is under way; -1 means none.
  loadDue_ = world_.time().realTimeSinceStart() + settings_.loadDelay;
}

// True means a ready video was used up, even when playing it then failed.
bool RewardedVideoAds::show(std::string_view placement) {
  world_.log().info("Rewarded video: show '" + std::string(placement) + "'");
  if (!ready_) {
    emitFailed("no rewarded video is loaded");
    return false;
  }
  // Cleared before any event goes out, so a handler that calls show() again is refused rather than
  // playing the same video twice.
  ready_ = false;
  if (!settings_.showSucceeds) {
    emitFailed("the rewarded video could not be played");
  } else {
    emitShown();
    rewardDue_ = true;
    rewardPlacement_ = std::string(placement);
  }
  // Reached after a failed playing too, since that also used up the video.
  if (settings_.reloadAfterShow) load();
  return true;
}

void RewardedVideoAds::emitLoaded() {
  ready_ = true;
  loadDue_ = -1.0;
  loaded.invoke();
}

void RewardedVideoAds::emitFailed(std::string_view error) {
  const std::string text(error);  // the caller's view may not outlive a handler's work
  failed.invoke(text);
}

void RewardedVideoAds::emitShown() {
  ready_ = false;
  shown.invoke();
}

void RewardedVideoAds::emitRewardGranted(std::string_view placement) {
  // Copied because beginFrame() passes rewardPlacement_, which a handler calling show() could
  // overwrite during the invoke.
  const std::string text(placement);
  rewardGranted.invoke(text);
}

void RewardedVideoAds::emitClosed() {
  closed.invoke();
}

void RewardedVideoAds::beginFrame() {
  // Waiting for the first frame leaves time to change settings() before loading starts.
  if (!started_) {
    started_ = true;
    if (settings_.loadOnStart) load();
  }
  // Handled before the load check, so the old video is closed before the next is reported loaded.
  if (rewardDue_) {
    // Cleared first, so a reward queued by a handler's show() survives for the next frame.
    rewardDue_ = false;
    emitRewardGranted(rewardPlacement_);
    emitClosed();
  }
  // The tiny tolerance keeps rounding in the sum from delaying a load by a frame.
  if (isLoading() && world_.time().realTimeSinceStart() + 1e-9 >= loadDue_) {
    // Cleared before the event, because load() does nothing while a load is under way and a failed
    // handler may want to start another.
    loadDue_ = -1.0;
    if (settings_.loadSucceeds) {
      emitLoaded();
    } else {
      emitFailed("no fill: the rewarded video did not load");
    }
  }
}

}  // namespace kit
