// PhysicsWorld: the trigger pass. Every collider with a body asks the trigger grids (and, when it
// is a trigger itself, the grid of solids without a body) what it overlaps; the touching pairs,
// compared with the last step's, become the step's enter, stay and exit reports.
#include "engine/physics/TriggerPass.h"

#include <algorithm>

#include "engine/physics/PairSort.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Event;
using physics::EventKind;
using physics::Pair;
using physics::Slot;

namespace {

std::uint64_t pairKey(std::uint32_t serialA, std::uint32_t serialB) {
  return (static_cast<std::uint64_t>(serialA) << 32) | serialB;
}

}  // namespace

void PhysicsWorld::findContacts() {
  physics::Contacts& contacts = impl_->contacts;
  auto& now = contacts.now;
  now.clear();
  findTouchingPairs(now);
  physics::sortPairs(now, contacts.sortScratch);
  now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
            now.end());

  // Enter / stay / exit from the difference with the last step.
  contacts.enters.clear();
  contacts.stays.clear();
  contacts.exits.clear();
  const auto& before = contacts.touching;
  std::size_t i = 0, j = 0;
  auto event = [](EventKind kind, const Pair& p) {
    return Event{kind, p.a, static_cast<std::uint32_t>(p.key >> 32), p.b, static_cast<std::uint32_t>(p.key)};
  };
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      contacts.exits.push_back(event(EventKind::Exit, before[i++]));
    } else if (i == before.size() || now[j].key < before[i].key) {
      contacts.enters.push_back(event(EventKind::Enter, now[j++]));
    } else {
      contacts.stays.push_back(event(EventKind::Stay, now[j++]));
      ++i;
    }
  }
  contacts.touching.swap(now);

  auto& events = contacts.events;
  events.clear();
  events.insert(events.end(), contacts.enters.begin(), contacts.enters.end());
  events.insert(events.end(), contacts.stays.begin(), contacts.stays.end());
  events.insert(events.end(), contacts.exits.begin(), contacts.exits.end());
}

// A pair counts when one side is a trigger, one side moves with a body, the two do not move with
// the same body, and the layer matrix lets them meet.
void PhysicsWorld::findTouchingPairs(std::vector<Pair>& out) {
  Impl& impl = *impl_;
  physics::TriggerGrids& grids = impl.grids;
  const physics::ColliderSlots& colliders = impl.colliders;
  if (grids.staticsDirty) {
    grids.staticsDirty = false;
    grids.staticTriggers.clear();
    grids.staticSolids.clear();
    for (std::uint32_t slot : colliders.active) {
      const Slot& s = colliders.slots[slot];
      if (s.inWorld && !s.body)
        (s.trigger ? grids.staticTriggers : grids.staticSolids)
            .add(physics::gridBoxOf(s, slot), colliders.solids[slot]);
    }
    grids.staticTriggers.build();
    grids.staticSolids.build();
  }
  grids.movingTriggers.build();
  // In the grid's own order, each query reads on where the last one stopped.
  grids.staticTriggers.sortByCell(grids.movers, grids.moverSolids, grids.sortedMovers, grids.sortedMoverSolids);

  const auto& masks = layerMasks_;
  for (std::size_t k = 0; k < grids.sortedMovers.size(); ++k) {
    const physics::GridBox& self = grids.sortedMovers[k];
    const std::uint32_t selfMask = masks[self.layer];
    const physics::Solid& selfShape = grids.sortedMoverSolids[k];
    auto visit = [&](const physics::GridBox& other, const physics::Solid& otherShape) {
      // Two triggers with bodies find each other twice; the lower slot keeps the pair. Every
      // box here is a trigger or this collider is, this one has a body, and the grids leave out
      // the boxes of that body (this collider's own among them): only the layer matrix can still
      // turn the pair down.
      if (self.trigger && other.trigger && other.body && other.slot < self.slot) return;
      if ((selfMask & (1u << other.layer)) == 0 || (masks[other.layer] & (1u << self.layer)) == 0) return;
      if (!physics::solidsTouch(selfShape, otherShape)) return;
      if (self.serial < other.serial) out.push_back(Pair{pairKey(self.serial, other.serial), self.slot, other.slot});
      else out.push_back(Pair{pairKey(other.serial, self.serial), other.slot, self.slot});
    };
    grids.staticTriggers.query(self, visit);
    grids.movingTriggers.query(self, visit);
    if (self.trigger) grids.staticSolids.query(self, visit);
  }
}

}  // namespace engine
