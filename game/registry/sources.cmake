# Files of game/registry
list(APPEND GAME_SOURCES registry/GameManager.cpp)
