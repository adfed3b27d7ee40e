#pragma once
// Frame time. Scaled time drives play, waits and physics; unscaled time is the real frame time.
#include <cstdint>

namespace engine {

class Log;

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kDefaultMaxFixedSteps = 5;

  // Scaled frame time; inside a physics step it is the step time.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float realDeltaTime() const { return realDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales count as 0; a scale that is not a finite number is refused with an error line.
  void setTimeScale(float scale);

  // Scaled seconds since the world started (at the start of this frame).
  double time() const { return time_; }
  double realTimeSinceStart() const { return realTimeSinceStart_; }
  double fixedTime() const { return fixedTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void setMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }

  // Engine side: advance one frame by `realDelta` seconds; returns the number of physics steps due.
  // A negative or non-finite frame time counts as 0.
  int beginFrame(float realDelta);
  // Where refused values are reported.
  void setLog(Log* log) { log_ = log; }
  void beginFixedStep();
  void endFixedStep();

 private:
  float deltaTime_ = 0.0f;
  float realDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = kFixedDeltaTime;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double realTimeSinceStart_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  std::uint64_t frameCount_ = 0;
  int maxFixedSteps_ = kDefaultMaxFixedSteps;
  bool inFixedStep_ = false;
  Log* log_ = nullptr;
};

}  // namespace engine
