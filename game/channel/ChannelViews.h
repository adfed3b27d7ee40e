#pragma once
// What the callback receiver needs from the views it forwards host messages to. The mask and the
// two native-advertisement views implement these next to their Behaviour base, so the receiver
// finds them among the loaded objects (World::findObjectOfType cross-casts) without knowing the
// view classes.
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

struct JCLNaviteAdData;

// The mask screen (JADMask): "abMask" hides it.
class ChannelMaskView {
 public:
  virtual ~ChannelMaskView() = default;
  virtual void Show(std::string val) = 0;
};

// The full native-advertisement card (ADCanvasInfo).
class NativeAdView {
 public:
  virtual ~NativeAdView() = default;
  virtual void showNativeAD(const JCLNaviteAdData& data) = 0;
  virtual void onCallNativeClose() = 0;
};

// The icon advertisement view (ADCanvasIconInfo); the receiver switches its whole group.
class IconNativeAdView {
 public:
  virtual ~IconNativeAdView() = default;
  virtual void showNativeAD(const JCLNaviteAdData& data) = 0;
  virtual void onCallNativeClose() = 0;
  virtual engine::Ref<engine::GameObject>& iconNativeGroup() = 0;
};

}  // namespace game
