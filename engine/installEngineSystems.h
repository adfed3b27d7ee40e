#pragma once
namespace engine {
class World;
// Adds the engine's systems (scenes, physics, animation, audio, UI...) and asset loaders to a
// world. Each module adds one line to the definition.
void installEngineSystems(World& world);
}  // namespace engine
