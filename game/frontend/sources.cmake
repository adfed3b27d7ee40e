# Files of game/frontend
list(APPEND GAME_SOURCES frontend/LoadingScript.cpp frontend/loading.cpp frontend/MainMenuPlaceholder.cpp
  frontend/ScenePlaceholder.cpp
  frontend/PaletteSwitch.cpp)
