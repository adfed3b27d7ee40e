/*
 * Reads and writes the one listener volume held by the world's AudioSystem, so all listeners in a
 * world share a value and none stores its own.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume() const {
  const auto* s = world().system<AudioSystem>();
  return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
  if (auto* s = world().system<AudioSystem>()) s->setListenerVolume(volume);
  else world().log().error("AudioListener on '" + gameObject().name() + "' has no audio system to set the volume of");
}

}  // namespace engine
