// The UI-plane half of PhysicsWorld: a handful of rectangles, paired by sort and sweep.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// A 2D slot is held only while the collider is enabled, so each enable draws a new serial. A
// report queued before a disable and re-enable therefore fails the serial check in live(), even if
// the same slot is reused.
void PhysicsWorld::collider2DEnabled(Collider2D& c) {
  physics::Collider2DSlots& plane = impl_->uiPlane;
  if (c.slot_ != UINT32_MAX) return;
  std::uint32_t slot;
  if (!plane.freeSlots.empty()) {
    slot = plane.freeSlots.back();
    plane.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(plane.slots.size());
    plane.slots.emplace_back();
  }
  physics::Slot2D& s = plane.slots[slot];
  s.collider = &c;
  s.serial = plane.nextSerial++;
  s.activeIndex = static_cast<std::uint32_t>(plane.active.size());
  plane.active.push_back(slot);
  c.slot_ = slot;
}

void PhysicsWorld::collider2DDisabled(Collider2D& c) {
  physics::Collider2DSlots& plane = impl_->uiPlane;
  if (c.slot_ == UINT32_MAX) return;
  physics::Slot2D& s = plane.slots[c.slot_];
  // The last active entry fills the gap, which keeps removal constant-time but changes the order:
  // with active {4, 7, 9}, disabling slot 4 leaves {9, 7} and slot 9 gets activeIndex 0.
  const std::uint32_t last = plane.active.back();
  plane.active[s.activeIndex] = last;
  plane.slots[last].activeIndex = s.activeIndex;
  plane.active.pop_back();
  // Reset only after the swap, since the last entry may be this very slot. Serial 0 is never
  // handed out, so pending reports no longer match.
  s = physics::Slot2D{};
  plane.freeSlots.push_back(c.slot_);
  c.slot_ = UINT32_MAX;
}

void PhysicsWorld::collect2D() {
  physics::Collider2DSlots& plane = impl_->uiPlane;
  auto& boxes = plane.boxes;
  boxes.clear();
  for (std::uint32_t slot : plane.active) {
    Collider2D& c = *plane.slots[slot].collider;
    physics::Box2D box{};
    c.bounds(box.min, box.max);
    box.slot = slot;
    box.layer = c.gameObject().layer();
    box.trigger = c.isTrigger;
    boxes.push_back(box);
  }
  // Equal left edges fall back to the serial, so report order does not depend on the shuffled
  // active list.
  std::sort(boxes.begin(), boxes.end(), [&](const physics::Box2D& x, const physics::Box2D& y) {
    if (x.min.x != y.min.x) return x.min.x < y.min.x;
    return plane.slots[x.slot].serial < plane.slots[y.slot].serial;
  });
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const physics::Box2D& a = boxes[i];
    // Sorted left edges let the scan stop early: if a ends at x = 10, a box starting at 10 is
    // still tested, while one starting at 11 ends the loop for a.
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].min.x <= a.max.x; ++j) {
      const physics::Box2D& b = boxes[j];
      if (!a.trigger && !b.trigger) continue;
      if (b.min.y > a.max.y || a.min.y > b.max.y) continue;
      if ((layerMasks_[a.layer] & (1u << b.layer)) == 0) continue;
      const physics::Slot2D& sa = plane.slots[a.slot];
      const physics::Slot2D& sb = plane.slots[b.slot];
      if (&sa.collider->gameObject() == &sb.collider->gameObject()) continue;
      impl_->contacts.events.push_back(physics::Event{physics::EventKind::Stay2D, a.slot, sa.serial, b.slot, sb.serial});
    }
  }
}

}  // namespace engine
