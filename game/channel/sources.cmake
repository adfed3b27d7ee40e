# Files of game/channel
list(APPEND GAME_SOURCES
  channel/Channel.cpp
  channel/ClientIdeMessage.cpp
  channel/ClientIdeSystem.cpp
  channel/JCLNaviteAdData.cpp
  channel/JPPDetails.cpp
  channel/JPrivacyPolicy.cpp
  channel/LoadFromFileExample.cpp
  channel/ScreenFit.cpp)
