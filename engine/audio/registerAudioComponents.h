#pragma once
// "AudioSource" and "AudioListener", under their scene names.
namespace engine {
class ComponentRegistry;
void registerAudioComponents(ComponentRegistry& registry);
}  // namespace engine
