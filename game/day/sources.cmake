# Files of game/day
list(APPEND GAME_SOURCES day/Countdown.cpp day/GamePlayScript.cpp day/HandAnimation.cpp
  day/IntelligentDistanceCalculator.cpp day/TutorialPanel.cpp)
