#pragma once
// The game's listener of the rewarded-video SDK: keeps videoIsLoaded in step with the SDK and
// turns a granted reward into the revive refill.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "kit/ads/RewardedVideoListener.h"

namespace game {

class RewardedVideoEvents : public engine::Behaviour, public kit::RewardedVideoListener {
 public:
  // Joins the SDK of the world, when there is one.
  void awake() override;

  void onRewardedVideoLoaded() override;
  void onRewardedVideoFailed(std::string_view error) override;
  void onRewardedVideoShown() override;
  void onRewardGranted(std::string_view placement) override;
  void onRewardedVideoClosed() override;
};

}  // namespace game
