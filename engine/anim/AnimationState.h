#pragma once
// The playing state of one clip on a legacy Animation: time, speed, wrap mode, on or off.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"

namespace engine {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationClip> clip)
      : clip_(std::move(clip)), wrapMode_(clip_->wrapMode()) {}

  const std::string& name() const { return clip_->name(); }
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_->length(); }

  // Seconds into the clip. Setting it while stopped takes effect when the clip plays.
  float time() const { return time_; }
  void setTime(float t) { time_ = t; }
  // 1 plays forwards, -1 backwards, 0 freezes the clip where it is (it stays playing).
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  // Starts as the clip's own mode.
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool enabled() const { return enabled_; }

 private:
  friend class Animation;
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  WrapMode wrapMode_;
  bool enabled_ = false;
  bool bindingReported_ = false;
  ClipBinding binding_;
};

}  // namespace engine
