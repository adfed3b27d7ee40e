# Files of game/day
list(APPEND GAME_SOURCES day/Countdown.cpp day/GamePlayScript.cpp day/IntelligentDistanceCalculator.cpp)
