# Files of game/day
list(APPEND GAME_SOURCES day/CameraViewGamepLay.cpp day/Countdown.cpp day/GamePlayScript.cpp
  day/IntelligentDistanceCalculator.cpp day/MapCamera.cpp)
