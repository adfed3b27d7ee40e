/*
 * Exercises the day's countdown: how its limit is chosen, when it runs or freezes, what happens at
 * zero, and how it colours and formats the time. Each fixture test builds the registry, creates
 * the countdown for a day and steps once so that it takes its limit. The test then sets the shared
 * GameConstants flags, or timeLeft directly, and steps on. Formatting is tested apart, through a
 * static function that needs no world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/day/Countdown.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/TestNames.h"

namespace {

using engine::Color;
using game::Countdown;
using game::GameConstants;

const Color kOrange = Color::fromBytes(255, 111, 0, 255);
const Color kWhite = Color::fromBytes(255, 255, 255, 255);

class CountdownTest : public daytest::GameplayFixture {
 protected:
  void SetUp() override { buildRegistry(); }

  // Needs the registry built first, because it dereferences results. The day is set before the
  // component's first frame, which is when the limit is taken; the tests make that step
  // themselves.
  Countdown& createCountdown(int day) {
    GameConstants::levelNo = day;
    label = &text("Timer");
    countdown = &label->gameObject().addComponent<Countdown>();
    countdown->text = *label;
    countdown->gameOverScript = *results;
    return *countdown;
  }

  engine::Text* label = nullptr;
  Countdown* countdown = nullptr;
};

TEST_F(CountdownTest, BeforeTheDayStartsTheTimerIsArmedAndReadsZero) {
  createCountdown(1);
  step();
  EXPECT_FALSE(countdown->stop);
  EXPECT_EQ(countdown->timeLeft, 90.0f);
  advance(1.0f);
  EXPECT_EQ(countdown->timeLeft, 90.0f);
  EXPECT_EQ(label->text(), "0:00");
}

TEST_F(CountdownTest, DayOneReadsOneThirtyAndTimesOutNinetySecondsLater) {
  createCountdown(1);
  step();
  GameConstants::isGameStarted = true;
  // 15 frames leave 89.75 seconds: 1 minute and 29.75 seconds, which rounds to 1:30.
  advance(0.25f);
  EXPECT_EQ(label->text(), "1:30");
  advance(89.5f);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_FALSE(countdown->stop);
  // The earlier waits add up to 89.75 seconds, so 0.25 is left; these 18 frames pass zero by about
  // 0.05.
  advance(0.3f);
  EXPECT_TRUE(countdown->stop);
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(shown(registry->reviveDialog_UI));
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_EQ(countdown->minutes, 0.0f);
  EXPECT_EQ(countdown->seconds, 0.0f);
  advance(0.5f);
  EXPECT_EQ(label->text(), "0:00");
  // Halted for good: a revive does not bring the limit back.
  GameConstants::isPlayerDead = false;
  const float left = countdown->timeLeft;
  advance(1.0f);
  EXPECT_EQ(countdown->timeLeft, left);
}

// Days are numbered from 1, so day 0 has no row in the time table and gets this fallback limit.
TEST_F(CountdownTest, WithoutAChosenDayTheLimitIsAThousandSeconds) {
  createCountdown(0);
  step();
  EXPECT_EQ(countdown->timeLeft, 1000.0f);
  EXPECT_FALSE(countdown->stop);
}

TEST_F(CountdownTest, SecondsAreTheTruncatedRemainderCappedAtFiftyNine) {
  createCountdown(1);
  step();
  GameConstants::isGameStarted = true;
  // The extra frame is what the next step takes away, leaving 89.7. The seconds field keeps its
  // fraction, 29.7.
  countdown->timeLeft = 89.7f + kFrame;
  step();
  EXPECT_EQ(countdown->minutes, 1.0f);
  EXPECT_NEAR(countdown->seconds, 29.7f, 1e-3f);
  // 119.8 leaves 59.8 seconds, which the formatter would round up to 60; the cap at 59 prevents a
  // reading of 1:60.
  countdown->timeLeft = 119.8f + kFrame;
  step();
  EXPECT_EQ(countdown->minutes, 1.0f);
  EXPECT_EQ(countdown->seconds, 59.0f);
}

struct ColourCase {
  float timeLeft;
  bool startOrange;
  bool expectOrange;
  bool expectWarning;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from CountdownTest.
class CountdownColourTest : public CountdownTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CountdownColourTest, TheWarningColourFollowsTheTimeLeft) {
  const ColourCase c = GetParam();
  createCountdown(1);
  step();
  GameConstants::isGameStarted = true;
  label->setColor(c.startOrange ? kOrange : kWhite);
  // The flag and the label colour are set together, so the countdown starts from a consistent
  // state.
  countdown->timerWarning = c.startOrange;
  countdown->timeLeft = c.timeLeft + kFrame;
  step();
  EXPECT_EQ(label->color(), c.expectOrange ? kOrange : kWhite);
  EXPECT_EQ(countdown->timerWarning, c.expectWarning);
}

// At 61.0 the colour stays as it was, orange or white, so the result depends on the earlier state
// as well as the time. That value appears twice, which is why the start colour is part of the case
// name: names must be unique.
INSTANTIATE_TEST_SUITE_P(Colours, CountdownColourTest,
                         ::testing::Values(ColourCase{10.5f, false, true, true},
                                           ColourCase{61.0f, true, true, true},
                                           ColourCase{61.0f, false, false, false},
                                           ColourCase{75.0f, true, false, false},
                                           ColourCase{11.5f, true, false, false}),
    ([](const auto& info) { return "Left" + testnames::fromNumber(info.param.timeLeft) + (info.param.startOrange ? "FromOrange" : "FromWhite"); }));

TEST_F(CountdownTest, TheOutcomeFreezesTheCountdownAndSoDoesThePause) {
  createCountdown(1);
  step();
  GameConstants::isGameStarted = true;
  advance(1.0f);
  float left = countdown->timeLeft;
  EXPECT_LT(left, 90.0f);
  // Each flag is cleared before the next is set, so each has to stop the clock by itself. The same
  // saved value serves all three checks, and the last second shows that the clock resumes.
  GameConstants::isGameOver = true;
  advance(1.0f);
  EXPECT_EQ(countdown->timeLeft, left);
  GameConstants::isGameOver = false;
  GameConstants::isGamePause = true;
  advance(1.0f);
  EXPECT_EQ(countdown->timeLeft, left);
  GameConstants::isGamePause = false;
  GameConstants::isTutorialOpen = true;
  advance(1.0f);
  EXPECT_EQ(countdown->timeLeft, left);
  GameConstants::isTutorialOpen = false;
  advance(1.0f);
  EXPECT_LT(countdown->timeLeft, left);
}

TEST(CountdownFormat, MinutesAndRoundedSeconds) {
  EXPECT_EQ(Countdown::formatTime(1.0f, 30.0f), "1:30");
  EXPECT_EQ(Countdown::formatTime(0.0f, 9.4f), "0:09");
  EXPECT_EQ(Countdown::formatTime(0.0f, 9.5f), "0:10");
  // A half rounds up: 0.5 gives 1, where rounding to the nearest even number would give 0.
  EXPECT_EQ(Countdown::formatTime(0.0f, 0.5f), "0:01");
  EXPECT_EQ(Countdown::formatTime(2.0f, 59.0f), "2:59");
  EXPECT_EQ(Countdown::formatTime(0.0f, 0.0f), "0:00");
}

}  // namespace
