#pragma once
// The ears of the scene, usually on the camera. Its volume is the world's one listener volume,
// the game's master volume, kept by the AudioSystem; the component forwards to it so scenes can
// carry a listener where the game expects one.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // 1 without an audio system.
  float volume() const;
  void setVolume(float volume);
};

}  // namespace engine
