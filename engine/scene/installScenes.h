#pragma once
// Adds the scene manager (build list, loads by name and index) to the world, once; later calls
// return the same one.
namespace engine {
class SceneManager;
class World;
SceneManager& installScenes(World& world);
}  // namespace engine
