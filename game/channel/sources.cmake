# Files of game/channel
list(APPEND GAME_SOURCES
  channel/Channel.cpp
  channel/ClientIdeMessage.cpp
  channel/ClientIdeSystem.cpp
  channel/JCLNaviteAdData.cpp
  channel/LoadFromFileExample.cpp)
