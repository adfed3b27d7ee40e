#pragma once
// What the game hears from the rewarded-video SDK. Every call arrives on the main thread, at the
// start of a frame (or at once, when a test drives the SDK directly).
#include <string_view>

namespace kit {

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoLoaded() = 0;
  virtual void onRewardedVideoFailed(std::string_view error) = 0;
  virtual void onRewardedVideoShown() = 0;
  virtual void onRewardGranted(std::string_view placement) = 0;
  virtual void onRewardedVideoClosed() {}
};

}  // namespace kit
