/*
 * Enabling or disabling a body marks the registered colliders under its object, so the body they
 * move with is worked out again.
 */
#include "engine/physics/MovingBody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void MovingBody::onEnable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->bodyChanged(gameObject());
}

void MovingBody::onDisable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->bodyChanged(gameObject());
}

}  // namespace engine
