#pragma once
// The game's process-wide state as a fresh process has it: the day's flags, the game manager, the
// sound switch and the slider's reward listeners. Game tests reset it before and after each case.
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/SoundMangerScript.h"
#include "game/player/SliderArrow.h"

namespace gametest {

inline void resetGameState() {
  game::GameConstants::isGameOver = false;
  game::GameConstants::isGamePause = false;
  game::GameConstants::isGameStarted = false;
  game::GameConstants::isPlayerDead = false;
  game::GameConstants::levelNo = 1;
  game::GameConstants::levelComplete = false;
  game::GameConstants::levelFailed = false;
  game::GameConstants::isBusyCollectingMoney = false;
  game::GameConstants::videoIsLoaded = false;
  game::SoundMangerScript::AudioOn_OFF = false;
  game::GameManager::_Instence.reset();
  game::SliderArrow::_OnGetReward.clear();
}

}  // namespace gametest
