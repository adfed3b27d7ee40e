# Files of game/results
list(APPEND GAME_SOURCES results/GameOverScript.cpp results/GameUtilities.cpp results/RateUsPrompt.cpp results/RewardedVideoEvents.cpp)
