# Files of game/channel
list(APPEND GAME_SOURCES channel/Channel.cpp)
