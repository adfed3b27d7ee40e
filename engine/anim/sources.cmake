# Files of engine/anim
list(APPEND ENGINE_SOURCES
  anim/AnimatableProperties.cpp anim/AnimationClip.cpp anim/ClipBinding.cpp anim/Animation.cpp
  anim/Animator.cpp anim/AnimationSystem.cpp
  anim/installAnimation.cpp anim/registerAnimationComponents.cpp)
