/*
 * Asks the world for an existing manager before adding one built on that same world.
 */
#include "engine/scene/installScenes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

SceneManager& installScenes(World& world) {
  if (auto* existing = world.system<SceneManager>()) return *existing;
  return world.addSystem<SceneManager>(world);
}

}  // namespace engine
