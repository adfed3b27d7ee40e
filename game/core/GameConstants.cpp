/*
 * Clears the running world's day flags; the second reset leaves levelNo alone and also clears
 * isGameStarted and isBusyCollectingMoney.
 */
#include "game/core/GameConstants.h"

namespace game {

void GameConstants::ResetAllStatic() {
  GameState& s = GameState::running();
  s.levelComplete = false;
  s.levelFailed = false;
  s.isGameOver = false;
  s.isGamePause = false;
  s.levelNo = 0;
}

void GameConstants::ResetAllStatic2() {
  GameState& s = GameState::running();
  s.levelComplete = false;
  s.levelFailed = false;
  s.isGameOver = false;
  s.isGamePause = false;
  s.isGameStarted = false;
  s.isBusyCollectingMoney = false;
}

}  // namespace game
