/*
 * Tells the physics world that the object's body changed when this component turns on or off;
 * without that system, neither does anything.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::onEnable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->bodyChanged(gameObject());
}

void Rigidbody::onDisable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->bodyChanged(gameObject());
}

}  // namespace engine
