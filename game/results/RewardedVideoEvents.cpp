/*
 * Passes the ad SDK's events on to the game. Once awake() has joined the SDK, the handlers log
 * what they hear, three of them set the shared videoIsLoaded flag, and a granted reward goes
 * through the registry to the results panel's GetEnergy.
 */
#include "game/results/RewardedVideoEvents.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/results/GameOverScript.h"
#include "kit/ads/RewardedVideoAds.h"

namespace game {

void RewardedVideoEvents::awake() {
  // Passing a component picks the overload that ties the connections to this object's life, so no
  // disconnect is needed here.
  if (auto* ads = world().system<kit::RewardedVideoAds>()) ads->addListener(*this);
  else world().log().error("RewardedVideoEvents: the world has no rewarded-video SDK");
}

void RewardedVideoEvents::onRewardedVideoLoaded() {
  world().log().info("Rewarded video loaded");
  GameConstants::videoIsLoaded = true;
}

void RewardedVideoEvents::onRewardedVideoFailed(std::string_view error) {
  world().log().info("Rewarded video failed: " + std::string(error));
  GameConstants::videoIsLoaded = false;
}

void RewardedVideoEvents::onRewardedVideoShown() {
  world().log().info("Rewarded video shown");
  // A shown video is used up; the flag stays false until the next load is reported.
  GameConstants::videoIsLoaded = false;
}

// The placement is only logged: every granted reward gives the same refill.
void RewardedVideoEvents::onRewardGranted(std::string_view placement) {
  world().log().info("Rewarded video reward granted: " + std::string(placement));
  if (GameManager* registry = GameManager::instance(world(), "RewardedVideoEvents.onRewardGranted"))
    registry->_gameOverScript->GetEnergy();
}

void RewardedVideoEvents::onRewardedVideoClosed() { world().log().info("Rewarded video closed"); }

}  // namespace game
