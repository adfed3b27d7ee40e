# Files of game/results
list(APPEND GAME_SOURCES results/DayReport.cpp results/GameOverScript.cpp results/GameUtilities.cpp results/RateUsPrompt.cpp results/RewardedVideoEvents.cpp results/WinBurst.cpp)
