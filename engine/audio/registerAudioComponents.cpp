/*
 * Binds both component classes to the strings scenes use, so changing a string breaks scenes that
 * contain it.
 */
#include "engine/audio/registerAudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<AudioListener>("AudioListener");
}

}  // namespace engine
