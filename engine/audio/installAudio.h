#pragma once
// Adds the audio system and the "AudioClip" asset loader to the world, once; later calls
// return the same system.
namespace engine {
class AudioSystem;
class World;
AudioSystem& installAudio(World& world);
}  // namespace engine
