# Files of game/core
list(APPEND GAME_SOURCES core/GameConstants.cpp core/GameState.cpp
  core/GameTexts.cpp core/PanelSwitch.cpp core/StringFields.cpp core/SoundCues.cpp core/SoundMangerScript.cpp)
