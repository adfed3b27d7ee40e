/*
 * Sets up audio for a world; finding an AudioSystem already there means the loader was registered
 * too, so both steps are skipped.
 */
#include "engine/audio/installAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& installAudio(World& world) {
  if (auto* existing = world.system<AudioSystem>()) return *existing;
  auto& system = world.addSystem<AudioSystem>(world);
  world.assets().registerLoader(AudioClip::kAssetKind, [](const std::filesystem::path& file, std::string& error) {
    return std::static_pointer_cast<Asset>(loadAudioClip(file, error));
  });
  return system;
}

}  // namespace engine
