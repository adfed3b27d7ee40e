# Files of game/core
list(APPEND GAME_SOURCES core/GameConstants.cpp core/LevelConstants.cpp core/GameManager.cpp
  core/PanelSwitch.cpp core/SceneRefs.cpp core/SoundMangerScript.cpp)
