# Files of game/player
list(APPEND GAME_SOURCES player/BaggingPoint.cpp player/TpsPlayerController.cpp)
