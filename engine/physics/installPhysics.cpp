/*
 * Looks up the physics system first and builds one only when the lookup finds none.
 */
#include "engine/physics/installPhysics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& installPhysics(World& world) {
  if (auto* existing = world.system<PhysicsWorld>()) return *existing;
  return world.addSystem<PhysicsWorld>(world);
}

}  // namespace engine
