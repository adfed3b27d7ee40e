// PhysicsWorld: colliders and bodies joining and leaving.
#include "engine/physics/ColliderSlots.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Event;
using physics::EventKind;
using physics::Pair;
using physics::Slot;

void PhysicsWorld::colliderEnabled(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) {
    const std::uint32_t slot = impl.colliders.take(c);
    Slot& s = impl.colliders.slots[slot];
    s.object = impl.bullet.newObject(slot);
    s.object->setUserIndex(static_cast<int>(slot));
    c.slot_ = slot;
  }
  Slot& s = impl.colliders.slots[c.slot_];
  if (s.activeIndex != UINT32_MAX) return;
  impl.colliders.activate(c.slot_);
  s.fresh = true;
  s.bodyDirty = true;
  // Queries made before the next step see the collider at once.
  syncSlot(s);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) return;
  Slot& s = impl.colliders.slots[c.slot_];
  if (s.activeIndex == UINT32_MAX) return;
  impl.colliders.deactivate(c.slot_);
  if (s.inWorld) impl.bullet.world.removeCollisionObject(s.object);
  s.inWorld = false;
  if (!s.body) impl.grids.staticsDirty = true;
  // Its pairs stay recorded: the next step ends them (exit) unless the collider is back by then.
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) return;
  colliderDisabled(c);
  const std::uint32_t slot = c.slot_;
  // Its memory is gone before the next step, so its pairs end now.
  std::vector<Pair> ended;
  auto& touching = impl.contacts.touching;
  auto it = std::stable_partition(touching.begin(), touching.end(),
                                  [&](const Pair& p) { return p.a != slot && p.b != slot; });
  ended.assign(it, touching.end());
  touching.erase(it, touching.end());
  const auto& slots = impl.colliders.slots;
  for (const Pair& p : ended) deliver(Event{EventKind::Exit, p.a, slots[p.a].serial, p.b, slots[p.b].serial});
  impl.colliders.release(slot);
  c.slot_ = UINT32_MAX;
}

void PhysicsWorld::bodyChanged(GameObject& object) {
  for (Collider* c : object.getComponentsInChildren<Collider>(true))
    if (c->slot_ != UINT32_MAX) impl_->colliders.slots[c->slot_].bodyDirty = true;
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
  // Pairs inside the scene end silently with it; a pair with a survivor ends with an exit to it.
  auto inScene = [&](std::uint32_t slot) {
    Collider* c = impl_->colliders.slots[slot].collider;
    return c && c->gameObject().scene() == &scene;
  };
  auto& touching = impl_->contacts.touching;
  touching.erase(std::remove_if(touching.begin(), touching.end(),
                                [&](const Pair& p) { return inScene(p.a) && inScene(p.b); }),
                 touching.end());
}

}  // namespace engine
