# Files of engine/ui
list(APPEND ENGINE_SOURCES
  ui/Button.cpp ui/Canvas.cpp ui/CanvasScaler.cpp ui/Graphic.cpp ui/Image.cpp ui/ImageLoading.cpp
  ui/RectTransform.cpp ui/RectViewport.cpp ui/ScrollRect.cpp ui/Scrollbar.cpp ui/Selectable.cpp ui/Slider.cpp ui/Sprite.cpp
  ui/LineBreaking.cpp ui/RowLayout.cpp ui/ShrinkToFit.cpp ui/TallScreenAnchors.cpp ui/Text.cpp ui/TextCatalog.cpp ui/Toggle.cpp ui/UiSystem.cpp ui/VideoPlayer.cpp ui/installUi.cpp
  ui/registerUiComponents.cpp)
