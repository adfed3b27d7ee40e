# Files of game/player
list(APPEND GAME_SOURCES player/BaggingPoint.cpp player/TpsPlayerController.cpp player/SliderArrow.cpp
  player/GarbageItemContainer.cpp player/GarbageItems_UI.cpp player/SliderPalette.cpp player/ContainerMarker.cpp)
