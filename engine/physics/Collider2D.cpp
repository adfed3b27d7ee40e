/*
 * Registers a UI-plane collider with the PhysicsWorld system while it is enabled and withdraws it
 * on disable or destroy; without that system, enabling logs an error and removal does nothing.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::describe(Describer& d) {
  d.field("isTrigger", isTrigger);
  d.field("offset", offset);
}

void Collider2D::onEnable() {
  if (auto* physics = world().system<PhysicsWorld>()) {
    physics->collider2DEnabled(*this);
  } else {
    world().log().error("A 2D collider on '" + name() +
                        "' has no physics world to join: add the PhysicsWorld system (installPhysics does)");
  }
}

void Collider2D::onDisable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->collider2DDisabled(*this);
}

// Covers a collider still registered at destruction; once onDisable has run, collider2DDisabled
// finds no slot and returns.
void Collider2D::onDestroy() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->collider2DDisabled(*this);
}

}  // namespace engine
