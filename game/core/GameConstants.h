#pragma once
// The process-wide state of the day being played. These survive scene loads; only the two
// resets and the writers named at each flag change them.
namespace game {

struct GameConstants {
  static inline bool isGameOver = false;             // the day's outcome is decided
  static inline bool isGamePause = false;            // the pause dialog is open
  static inline bool isGameStarted = false;          // the day is running
  static inline bool isPlayerDead = false;           // time ran out, the revive offer is pending
  static inline int levelNo = 1;                     // the current day, 1 to 10 while played
  static inline bool levelComplete = false;          // the day was won
  static inline bool levelFailed = false;            // the day was lost
  static inline bool isBusyCollectingMoney = false;  // a coin hand-over is in progress
  static inline bool videoIsLoaded = false;          // a rewarded video is ready

  // Going to the main menu.
  static void ResetAllStatic();
  // Restart or next day.
  static void ResetAllStatic2();
};

}  // namespace game
