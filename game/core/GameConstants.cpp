/*
 * Puts the shared day flags back between scenes; both resets leave isPlayerDead alone, and only
 * the menu's one zeroes levelNo.
 */
#include "game/core/GameConstants.h"

namespace game {

void GameConstants::ResetAllStatic() {
  levelComplete = false;
  levelFailed = false;
  isGameOver = false;
  isGamePause = false;
  levelNo = 0;
}

void GameConstants::ResetAllStatic2() {
  levelComplete = false;
  levelFailed = false;
  isGameOver = false;
  isGamePause = false;
  isGameStarted = false;
  isBusyCollectingMoney = false;
}

}  // namespace game
