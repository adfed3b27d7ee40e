#pragma once
// The state of the day being played. It survives scene loads; only the two resets and the
// writers named at each flag change it. Each world keeps its own (game/core/GameState.h, which
// also says how to add a flag); these names stand for the running world's.
#include "game/core/GameState.h"

namespace game {

struct GameConstants {
  static inline GameStateField<&GameState::isGameOver> isGameOver;
  static inline GameStateField<&GameState::isGamePause> isGamePause;
  static inline GameStateField<&GameState::isGameStarted> isGameStarted;
  static inline GameStateField<&GameState::isPlayerDead> isPlayerDead;
  static inline GameStateField<&GameState::levelNo> levelNo;
  static inline GameStateField<&GameState::levelComplete> levelComplete;
  static inline GameStateField<&GameState::levelFailed> levelFailed;
  static inline GameStateField<&GameState::isBusyCollectingMoney> isBusyCollectingMoney;
  static inline GameStateField<&GameState::videoIsLoaded> videoIsLoaded;
  // Set and cleared by the tutorial panel only (TutorialPanel): unlike the pause flag, nothing
  // that resumes the day or answers the back key clears it.
  static inline GameStateField<&GameState::isTutorialOpen> isTutorialOpen;

  // Going to the main menu.
  static void ResetAllStatic();
  // Restart or next day.
  static void ResetAllStatic2();
};

}  // namespace game
