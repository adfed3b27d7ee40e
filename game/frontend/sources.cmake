# Files of game/frontend
list(APPEND GAME_SOURCES frontend/MainMenuPlaceholder.cpp frontend/ScenePlaceholder.cpp)
