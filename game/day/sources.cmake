# Files of game/day
list(APPEND GAME_SOURCES day/CameraViewGamepLay.cpp day/Countdown.cpp day/GamePlayScript.cpp day/HandAnimation.cpp day/HandedControls.cpp
  day/IntelligentDistanceCalculator.cpp day/MapCamera.cpp day/TutorialPanel.cpp)
