# Files of game/channel
list(APPEND GAME_SOURCES
  channel/ADCanvasIconInfo.cpp
  channel/ADCanvasInfo.cpp
  channel/ADEvent.cpp
  channel/AdShowIcon.cpp
  channel/Channel.cpp
  channel/ClientIdeMessage.cpp
  channel/ClientIdeSystem.cpp
  channel/JADMask.cpp
  channel/JCLNaviteAdData.cpp
  channel/JPPDetails.cpp
  channel/JPrivacyPolicy.cpp
  channel/LoadFromFileExample.cpp
  channel/NativeAdCard.cpp
  channel/NativeAdParts.cpp
  channel/ScreenFit.cpp)
