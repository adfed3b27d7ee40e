/*
 * Runs a playback clock that update() advances while playing, and reports when it reaches the
 * length. A length of zero or less means no end: the clock just keeps counting.
 */
#include "engine/ui/VideoPlayer.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void VideoPlayer::describe(Describer& d) {
  d.field("clip", clip);
  d.field("url", url);
  d.field("length", length);
  d.field("isLooping", isLooping);
  d.field("playOnCreate", playOnCreate);
  d.field("useGameTime", useGameTime);
  d.field("loopPointReached", loopPointReached);
  d.op("play", &VideoPlayer::play);
  d.op("pause", &VideoPlayer::pause);
  d.op("stop", &VideoPlayer::stop);
}

void VideoPlayer::start() {
  if (playOnCreate && !playing_) play();
}

void VideoPlayer::play() {
  // Playing again after the end restarts from zero, while resuming from a pause keeps the
  // position.
  if (!playing_ && length > 0.0f && time_ >= length) time_ = 0.0;
  playing_ = true;
  paused_ = false;
}

void VideoPlayer::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void VideoPlayer::update() {
  if (!playing_) return;
  const Time& t = world().time();
  time_ += useGameTime ? t.deltaTime() : t.realDeltaTime();
  if (length <= 0.0f || time_ < length) return;
  if (isLooping) {
    // The overshoot is kept: 10.5 in a 10-second clip continues at 0.5. The event fires once per
    // update, however many loops passed.
    time_ = std::fmod(time_, static_cast<double>(length));
  } else {
    time_ = length;
    playing_ = false;
  }
  loopPointReached.invoke();
}

}  // namespace engine
