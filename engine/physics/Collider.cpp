/*
 * Passes a collider's enabling, disabling and destruction on to the world's PhysicsWorld, and
 * finds the body that moves it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"

namespace engine {

namespace {
PhysicsWorld* physicsOf(Component& c, const char* kind) {
  auto* physics = c.world().system<PhysicsWorld>();
  if (!physics)
    c.world().log().error(std::string(kind) + " on '" + c.name() +
                          "' has no physics world to join: add the PhysicsWorld system (installPhysics does)");
  return physics;
}
}  // namespace

void Collider::describe(Describer& d) {
  d.field("isTrigger", isTrigger);
  d.field("center", center);
}

// The nearest body wins, starting at the collider's own object. One that is disabled or no longer
// alive is passed over, so a body further up can take its place.
MovingBody* Collider::movingBody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    auto* body = t->gameObject().getComponent<MovingBody>();
    if (body && body->enabledInTree() && body->isAlive()) return body;
  }
  return nullptr;
}

void Collider::onEnable() {
  if (auto* physics = physicsOf(*this, "A collider")) physics->colliderEnabled(*this);
}

void Collider::onDisable() {
  // A world without physics is passed over silently here; onEnable is where it gets reported.
  if (auto* physics = world().system<PhysicsWorld>()) physics->colliderDisabled(*this);
}

void Collider::onDestroy() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->colliderDestroyed(*this);
}

}  // namespace engine
