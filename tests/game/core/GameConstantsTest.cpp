/*
 * Checks which of the game's flags each of the two resets clears. setAll first raises the flags
 * and sets the day to 7, so a false or a zero afterwards must come from the reset. The two differ
 * in three places: one clears the day but keeps the started and money flags, the other does the
 * reverse.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/GameConstants.h"

using game::GameConstants;

namespace {

// The flags are the running world's: the one world alive here.
class GameConstantsTest : public ::testing::Test {
 protected:
  engine::World world;
};

// A flag checked by a reset test has to be raised here first, or its starting value could pass for
// a cleared one.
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

TEST_F(GameConstantsTest, ResetForTheMainMenuClearsTheDayAndKeepsTheRest) {
  setAll(true, 7);
  GameConstants::ResetAllStatic();
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_EQ(GameConstants::levelNo, 0);
  EXPECT_TRUE(GameConstants::isGameStarted);
  EXPECT_TRUE(GameConstants::isBusyCollectingMoney);
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(GameConstants::videoIsLoaded);
}

// The dead and video flags survive this reset too, so a restart must not rely on it to clear them.
TEST_F(GameConstantsTest, ResetForRestartKeepsTheDayNumber) {
  setAll(true, 7);
  GameConstants::ResetAllStatic2();
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_FALSE(GameConstants::isBusyCollectingMoney);
  EXPECT_EQ(GameConstants::levelNo, 7);
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(GameConstants::videoIsLoaded);
}

}  // namespace
