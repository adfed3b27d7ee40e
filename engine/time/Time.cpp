#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/Log.h"

namespace engine {

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale)) {
    if (log_) log_->error("Time scale " + std::to_string(scale) + " is not a finite number; it stays " +
                          std::to_string(timeScale_));
    return;
  }
  timeScale_ = scale < 0.0f ? 0.0f : scale;
}

int Time::beginFrame(float realDelta) {
  if (!std::isfinite(realDelta)) {
    if (log_) log_->error("Frame time " + std::to_string(realDelta) + " is not a finite number; it counts as 0");
    realDelta = 0.0f;
  }
  realDelta = std::max(realDelta, 0.0f);
  ++frameCount_;
  realDeltaTime_ = realDelta;
  deltaTime_ = realDelta * timeScale_;
  realTimeSinceStart_ += realDelta;
  time_ += deltaTime_;
  accumulator_ += static_cast<double>(deltaTime_);

  // A tiny tolerance so that 50 frames of 0.02 s give exactly 50 steps despite rounding.
  const double step = fixedDeltaTime_;
  int due = 0;
  while (accumulator_ + 1e-9 >= step * (due + 1) && due < maxFixedSteps_) ++due;
  accumulator_ -= step * due;
  // After a long frame the backlog beyond the catch-up limit is dropped, not carried on.
  if (due == maxFixedSteps_ && accumulator_ >= step) accumulator_ = 0.0;
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return due;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void Time::endFixedStep() { inFixedStep_ = false; }

}  // namespace engine
