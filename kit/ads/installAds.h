#pragma once
// Adds the rewarded-video SDK stand-in to the world once; later calls return the one already there.
#include "kit/ads/RewardedVideoAds.h"

namespace engine {
class World;
}

namespace kit {
RewardedVideoAds& installAds(engine::World& world, RewardedVideoSettings settings = {});
}  // namespace kit
