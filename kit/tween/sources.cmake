# Files of kit/tween
list(APPEND KIT_SOURCES tween/Ease.cpp tween/Tween.cpp tween/TweenSystem.cpp
  tween/installTween.cpp)
