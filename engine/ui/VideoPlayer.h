#pragma once
// Stands in for a video player: it plays nothing, but keeps the playing state and the time,
// and at the end of its clip raises loopPointReached (stopping, or wrapping when looping).
// A length of 0 or less means the clip never ends on its own.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  void describe(Describer& d) override;
  void start() override;
  void update() override;

  void play();
  void pause();
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  void setTime(double t) { time_ = t < 0.0 ? 0.0 : t; }

  std::string clip;
  std::string url;
  float length = 0.0f;  // seconds
  bool isLooping = false;
  bool playOnCreate = false;
  // Videos run on real time by default, so pausing the game clock does not slow them.
  bool useGameTime = false;
  ValueSignal loopPointReached;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
};

}  // namespace engine
