/*
 * Checks what two resets of the static game state clear and what they keep. The flags start true
 * and the day at 7, so a value that still reads so was left alone.
 */
#include <gtest/gtest.h>

#include "game/core/GameConstants.h"

using game::GameConstants;

namespace {

// Gives the flags one common value, so a reset shows up as a difference.
void setAll(bool value, int day) {
  GameConstants::isGameOver = value;
  GameConstants::isGamePause = value;
  GameConstants::isGameStarted = value;
  GameConstants::isPlayerDead = value;
  GameConstants::levelComplete = value;
  GameConstants::levelFailed = value;
  GameConstants::isBusyCollectingMoney = value;
  GameConstants::videoIsLoaded = value;
  GameConstants::levelNo = day;
}

TEST(GameConstantsTest, ResetForTheMainMenuClearsTheDayAndKeepsTheRest) {
  setAll(true, 7);
  GameConstants::ResetAllStatic();
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_EQ(GameConstants::levelNo, 0);
  // Unlike the restart reset, this one keeps the started and collecting flags.
  EXPECT_TRUE(GameConstants::isGameStarted);
  EXPECT_TRUE(GameConstants::isBusyCollectingMoney);
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(GameConstants::videoIsLoaded);
  // Statics outlive a test, so a neutral state is put back for the next one.
  setAll(false, 1);
}

TEST(GameConstantsTest, ResetForRestartKeepsTheDayNumber) {
  setAll(true, 7);
  GameConstants::ResetAllStatic2();
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_FALSE(GameConstants::isBusyCollectingMoney);
  // The day survives, so a restart repeats the same one.
  EXPECT_EQ(GameConstants::levelNo, 7);
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(GameConstants::videoIsLoaded);
  setAll(false, 1);
}

}  // namespace
