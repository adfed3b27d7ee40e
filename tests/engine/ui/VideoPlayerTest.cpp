/*
 * Steps a VideoPlayer frame by frame and checks its clock, its state and the event at the end of
 * the clip. The fixture gives it a one second clip and counts the events.
 */
#include <gtest/gtest.h>

#include "engine/ui/VideoPlayer.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class VideoPlayerTest : public UiFixture {
 protected:
  VideoPlayerTest() {
    video = &world.createObject("Advideo").addComponent<VideoPlayer>();
    video->length = 1.0f;
    video->loopPointReached.connect([this](const Value&) { ++ends; });
  }
  void run(float seconds) {
    // Sixty frames stand for one second; adding 0.5 rounds the count, so a product just below a
    // whole number loses no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) frame();
  }
  VideoPlayer* video;
  int ends = 0;
};

TEST_F(VideoPlayerTest, PlayingToTheEndStopsAndRaisesTheEvent) {
  video->play();
  run(0.5f);
  EXPECT_TRUE(video->isPlaying());
  EXPECT_EQ(ends, 0);
  run(0.6f);
  EXPECT_FALSE(video->isPlaying());
  // By now 1.1 seconds have passed, beyond the clip's length; the stopped player raises nothing
  // more.
  EXPECT_EQ(ends, 1);
  run(1.0f);
  EXPECT_EQ(ends, 1);
  // Playing again starts from the beginning.
  video->play();
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
  EXPECT_TRUE(video->isPlaying());
}

TEST_F(VideoPlayerTest, ALoopingClipRaisesTheEventEachTimeRound) {
  video->isLooping = true;
  video->play();
  run(2.5f);
  // In 2.5 seconds the clip passes its end at 1 and 2 and is half way through its third round.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(video->isPlaying());
  EXPECT_NEAR(video->time(), 0.5, 0.05);
}

TEST_F(VideoPlayerTest, StopPauseAndThePausedGameClock) {
  world.time().setTimeScale(0.001f);
  video->play();
  run(0.5f);
  EXPECT_NEAR(video->time(), 0.5, 0.02);  // real time by default
  video->pause();
  run(0.5f);
  EXPECT_NEAR(video->time(), 0.5, 0.02);
  EXPECT_TRUE(video->isPaused());
  video->stop();
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
  EXPECT_FALSE(video->isPlaying());
  video->useGameTime = true;
  video->play();
  run(1.0f);
  // One second at a time scale of 0.001 advances the clip by about 0.001.
  EXPECT_LT(video->time(), 0.01);
  EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, AClipWithoutALengthPlaysUntilStopped) {
  video->length = 0.0f;
  video->playOnCreate = true;
  auto& other = world.createObject("other").addComponent<VideoPlayer>();
  // Set before the first frame, which is when playback starts.
  other.playOnCreate = true;
  frame();
  EXPECT_TRUE(other.isPlaying());
  other.loopPointReached.connect([this](const Value&) { ++ends; });
  run(5.0f);
  EXPECT_TRUE(other.isPlaying());
  EXPECT_EQ(ends, 0);
}

}  // namespace
