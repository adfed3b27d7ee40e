/*
 * Counts the day's time down every frame and calls GameOverScript::FailChecker() when it runs out.
 * step() does the arithmetic and the warning, while a routine started by startTimer() writes the
 * resulting minutes and seconds to the text every 0.2 seconds. Setting stop ends both.
 */
#include "game/day/Countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelConstants.h"
#include "game/results/GameOverScript.h"
#include "game/core/SoundCues.h"

namespace game {

void Countdown::describe(engine::Describer& d) {
  d.field("gameOverScript", gameOverScript, engine::kRequired);
  d.field("text", text, engine::kRequired);
}

// Day 4 reads index 3, 100 seconds. A day below 1 gets the 1000-second fallback silently, one
// above 10 gets it with an error line.
void Countdown::start() {
  float from = 1000.0f;
  if (GameConstants::levelNo > LevelConstants::kDays)
    world().log().error("Countdown: day " + std::to_string(GameConstants::levelNo) + " is not in the day table");
  else if (GameConstants::levelNo >= 1)
    from = static_cast<float>(LevelConstants::levelTime[static_cast<std::size_t>(GameConstants::levelNo - 1)]);
  startTimer(from);
}

void Countdown::update() { step(); }

void Countdown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  step();
  startRoutine(updateTimerText());
}

void Countdown::step() {
  if (GameConstants::isGameOver || GameConstants::isGamePause || !GameConstants::isGameStarted || stop ||
      GameConstants::isTutorialOpen)
    return;
  timeLeft -= world().time().deltaTime();
  minutes = std::floor(timeLeft / 60.0f);
  // The cap keeps formatTime() from rounding up to 60: 119.7 seconds left would otherwise read
  // "1:60" instead of "1:59".
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  // True only once timeLeft is below zero, as floor(-0.01 / 60) is -1; exactly zero still counts
  // as running.
  if (minutes < 0.0f) {
    stop = true;
    minutes = 0.0f;
    seconds = 0.0f;
    gameOverScript->FailChecker();
  }
  // timerWarning makes the colour change and the cue happen once; going back above 11 seconds, as
  // after a restart with more time, arms them again.
  if (minutes == 0.0f && seconds < 11.0f && !timerWarning) {
    text->setColor(engine::Color::fromBytes(255, 111, 0, 255));
    timerWarning = true;
    SoundCues::Show(world(), "cue.countdown");
  } else if (seconds > 11.0f) {
    text->setColor(engine::Color::fromBytes(255, 255, 255, 255));
    timerWarning = false;
  }
}

std::string Countdown::formatTime(float minutes, float seconds) {
  const long wholeMinutes = std::lround(minutes);
  const long wholeSeconds = std::lround(seconds);  // halves away from zero
  std::string secondsText = std::to_string(wholeSeconds);
  if (wholeSeconds >= 0 && wholeSeconds < 10) secondsText = "0" + secondsText;
  return std::to_string(wholeMinutes) + ":" + secondsText;
}

engine::Routine Countdown::updateTimerText() {
  while (!stop) {
    text->setText(formatTime(minutes, seconds));
    co_await engine::seconds(0.2f);
  }
}

}  // namespace game
