/*
 * Looks for the system before adding it, so settings passed on a later call are ignored.
 */
#include "kit/ads/installAds.h"

#include "engine/core/World.h"

namespace kit {

RewardedVideoAds& installAds(engine::World& world, RewardedVideoSettings settings) {
  if (auto* existing = world.system<RewardedVideoAds>()) return *existing;
  return world.addSystem<RewardedVideoAds>(world, settings);
}

}  // namespace kit
