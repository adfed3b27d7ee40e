#pragma once
// Frame time. Scaled time drives play, waits and physics; unscaled time is the real frame time.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kDefaultMaxFixedSteps = 5;

  // Scaled frame time; inside a physics step it is the step time.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Scaled seconds since the world started (at the start of this frame).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void setMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }

  // Engine side: advance one frame by `realDelta` seconds; returns the number of physics steps due.
  int beginFrame(float realDelta);
  void beginFixedStep();
  void endFixedStep();

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = kFixedDeltaTime;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  std::uint64_t frameCount_ = 0;
  int maxFixedSteps_ = kDefaultMaxFixedSteps;
  bool inFixedStep_ = false;
};

}  // namespace engine
