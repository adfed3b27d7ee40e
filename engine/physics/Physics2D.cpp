// The UI-plane half of PhysicsWorld: a handful of rectangles, paired by sort and sweep.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void PhysicsWorld::collider2DEnabled(Collider2D& c) {
  Impl& impl = *impl_;
  if (c.slot_ != UINT32_MAX) return;
  std::uint32_t slot;
  if (!impl.freeSlots2D.empty()) {
    slot = impl.freeSlots2D.back();
    impl.freeSlots2D.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl.slots2D.size());
    impl.slots2D.emplace_back();
  }
  physics::Slot2D& s = impl.slots2D[slot];
  s.collider = &c;
  s.serial = impl.nextSerial2D++;
  s.activeIndex = static_cast<std::uint32_t>(impl.active2D.size());
  impl.active2D.push_back(slot);
  c.slot_ = slot;
}

void PhysicsWorld::collider2DDisabled(Collider2D& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) return;
  physics::Slot2D& s = impl.slots2D[c.slot_];
  const std::uint32_t last = impl.active2D.back();
  impl.active2D[s.activeIndex] = last;
  impl.slots2D[last].activeIndex = s.activeIndex;
  impl.active2D.pop_back();
  s = physics::Slot2D{};
  impl.freeSlots2D.push_back(c.slot_);
  c.slot_ = UINT32_MAX;
}

void PhysicsWorld::collect2D() {
  Impl& impl = *impl_;
  auto& boxes = impl.boxes2D;
  boxes.clear();
  for (std::uint32_t slot : impl.active2D) {
    Collider2D& c = *impl.slots2D[slot].collider;
    physics::Box2D box{};
    c.bounds(box.min, box.max);
    box.slot = slot;
    box.layer = c.gameObject().layer();
    box.trigger = c.isTrigger;
    boxes.push_back(box);
  }
  std::sort(boxes.begin(), boxes.end(), [&](const physics::Box2D& x, const physics::Box2D& y) {
    if (x.min.x != y.min.x) return x.min.x < y.min.x;
    return impl.slots2D[x.slot].serial < impl.slots2D[y.slot].serial;
  });
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const physics::Box2D& a = boxes[i];
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].min.x <= a.max.x; ++j) {
      const physics::Box2D& b = boxes[j];
      if (!a.trigger && !b.trigger) continue;
      if (b.min.y > a.max.y || a.min.y > b.max.y) continue;
      if ((layerMasks_[a.layer] & (1u << b.layer)) == 0) continue;
      const physics::Slot2D& sa = impl.slots2D[a.slot];
      const physics::Slot2D& sb = impl.slots2D[b.slot];
      if (&sa.collider->gameObject() == &sb.collider->gameObject()) continue;
      impl.events.push_back(physics::Event{physics::EventKind::Stay2D, a.slot, sa.serial, b.slot, sb.serial});
    }
  }
}

}  // namespace engine
