// PhysicsWorld's own part: the layer matrix and the order of a physics step. The jobs of the step
// live beside it: ColliderSlots.cpp (colliders joining and leaving), BulletSync.cpp (the
// colliders' poses and boxes), TriggerPass.cpp (touching pairs and their reports),
// ContactDelivery.cpp (handing the reports to behaviours), Physics2D.cpp (the UI plane) and
// PhysicsQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  layerMasks_.fill(kAllLayers);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    world_.log().error("ignoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " +
                       std::to_string(b));
    return;
  }
  if (ignore) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
  // Trigger pairs read the matrix on each step, and queries take their own mask: nothing to redo.
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (layerMasks_[a] & (1u << b)) == 0;
}

std::uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerMasks_[layer] : 0u;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.active.size(); }
std::size_t PhysicsWorld::touchingPairCount() const { return impl_->contacts.touching.size(); }

void PhysicsWorld::fixedStep() {
  syncColliders(true);
  impl_->bullet.treeUpkeepDue = true;
  findContacts();
  collect2D();
  // Callbacks may add, move, disable or destroy colliders: every report is collected by now.
  deliverContacts();
}

}  // namespace engine
