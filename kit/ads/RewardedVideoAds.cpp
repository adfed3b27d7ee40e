/*
 * Simulates a video SDK with a small state machine driven by beginFrame. load() sets a due time,
 * and beginFrame turns it into loaded or failed when that time comes. show() uses up the ready
 * video and leaves the reward for the next beginFrame. The emit methods carry each event to the
 * listeners through notify.
 */
#include "kit/ads/RewardedVideoAds.h"

#include "engine/core/World.h"

namespace kit {

RewardedVideoAds::RewardedVideoAds(engine::World& world, RewardedVideoSettings settings)
    : world_(world), settings_(settings) {}

void RewardedVideoAds::addListener(const std::shared_ptr<RewardedVideoListener>& listener) {
  listeners_.push_back(listener);
}

void RewardedVideoAds::addListener(engine::Component& component) {
  // Checked once on entry, so notify can use the result of the same cast without testing it.
  if (!dynamic_cast<RewardedVideoListener*>(&component)) {
    world_.log().error("Rewarded video: a component of '" + component.name() +
                       "' was added as a listener but does not implement RewardedVideoListener");
    return;
  }
  componentListeners_.emplace_back(&component);
}

template <class F>
void RewardedVideoAds::notify(F&& f) {
  // Copies: a listener may add listeners while it is being told.
  auto weak = listeners_;
  // lock() keeps the listener alive for the length of its call.
  for (auto& w : weak)
    if (auto l = w.lock()) f(*l);
  // Copied only now, so a component that a listener above has just added still hears this event.
  auto components = componentListeners_;
  for (auto& ref : components) {
    engine::Component* c = ref.get();
    if (!c) continue;
    auto* l = dynamic_cast<RewardedVideoListener*>(c);
    world_.guarded(c->gameObject(), "rewarded video listener", [&] { f(*l); });
  }
}

void RewardedVideoAds::load() {
  if (ready_ || isLoading()) return;
  // Loading means loadDue_ is 0 or more: at 10 s with a delay of 3 the video is due at 13 s. The
  // value -1 means no load is under way.
  loadDue_ = world_.time().realTimeSinceStart() + settings_.loadDelay;
}

bool RewardedVideoAds::show(std::string_view placement) {
  world_.log().info("Rewarded video: show '" + std::string(placement) + "'");
  if (!ready_) {
    emitFailed("no rewarded video is loaded");
    return false;
  }
  ready_ = false;
  if (!settings_.showSucceeds) {
    emitFailed("the rewarded video could not be played");
  } else {
    emitShown();
    // Held back for beginFrame, so listeners hear shown and the reward in different frames.
    rewardDue_ = true;
    rewardPlacement_ = std::string(placement);
  }
  // Comes after ready_ is cleared, as load() does nothing while a video is ready.
  if (settings_.reloadAfterShow) load();
  return true;
}

void RewardedVideoAds::emitLoaded() {
  ready_ = true;
  // Also ends a load under way when a test raises the event directly, so it is not reported twice.
  loadDue_ = -1.0;
  notify([](RewardedVideoListener& l) { l.onRewardedVideoLoaded(); });
}

void RewardedVideoAds::emitFailed(std::string_view error) {
  const std::string text(error);
  notify([&](RewardedVideoListener& l) { l.onRewardedVideoFailed(text); });
}

void RewardedVideoAds::emitShown() {
  ready_ = false;
  notify([](RewardedVideoListener& l) { l.onRewardedVideoShown(); });
}

void RewardedVideoAds::emitRewardGranted(std::string_view placement) {
  // A copy, because beginFrame passes rewardPlacement_ and a listener that calls show() would
  // overwrite it.
  const std::string text(placement);
  notify([&](RewardedVideoListener& l) { l.onRewardGranted(text); });
}

void RewardedVideoAds::emitClosed() {
  notify([](RewardedVideoListener& l) { l.onRewardedVideoClosed(); });
}

void RewardedVideoAds::beginFrame() {
  if (!started_) {
    started_ = true;
    if (settings_.loadOnStart) load();
  }
  if (rewardDue_) {
    // Cleared before the listeners are told, so a show() from one of them arms a new reward for
    // the next frame.
    rewardDue_ = false;
    emitRewardGranted(rewardPlacement_);
    emitClosed();
  }
  if (isLoading() && world_.time().realTimeSinceStart() + 1e-9 >= loadDue_) {
    // Cleared first, so a listener told of the failure can call load() at once. Nothing here
    // retries a failed load by itself.
    loadDue_ = -1.0;
    if (settings_.loadSucceeds) {
      emitLoaded();
    } else {
      emitFailed("no fill: the rewarded video did not load");
    }
  }
}

}  // namespace kit
