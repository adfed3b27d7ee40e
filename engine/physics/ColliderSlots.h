#pragma once
// Inside the physics module only: the table of colliders the physics world knows. A collider
// takes a slot when it is first enabled and gives it back when it is destroyed; `active` lists
// the slots of enabled colliders. A serial, unique for a collider's lifetime, tells a report
// whether the collider in a slot is still the one the report was made for.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

class GameObject;

namespace physics {

// Fields in the order the step reads them: a report reads the collider and its serial, every
// sync the fields up to `proxyStale`, a collider that moved the box and dimensions too; the rest
// only when colliders come, go or change.
struct Slot {
  Collider* collider = nullptr;  // set while the slot is in use
  GameObject* gameObject = nullptr;
  const Transform* transform = nullptr;
  std::uint32_t serial = 0;  // pair keys are made of these
  // What the Bullet object was built from.
  Pose pose;
  std::uint64_t poseStamp = 0;  // the transform's world pose stamp that `pose` was read at
  glm::vec3 center{0.0f};
  ColliderShape shapeDesc;
  std::uint32_t body = 0;  // the body's serial, 0 for none
  int layer = 0;
  bool trigger = false;
  bool bodyDirty = true;
  bool fresh = true;  // everything must be rebuilt on the next sync
  bool inWorld = false;
  // The Bullet object and its place in the query tree still have an older pose and box (see
  // BulletWorld::staleProxies).
  bool proxyStale = false;
  btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};  // the shape's box at the last sync
  SolidDimensions dimensions;                    // of `shape`

  std::uint32_t activeIndex = UINT32_MAX;
  btCollisionObject* object = nullptr;  // in BulletWorld's pool, at the slot's own index
  std::unique_ptr<btCollisionShape> shape;
};

struct ColliderSlots {
  std::vector<Slot> slots;
  std::vector<Solid> solids;  // per slot, the shape as of the last sync, for the trigger pass
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> active;
  std::uint32_t nextSerial = 1;
  std::uint32_t nextBodySerial = 1;

  // A slot for a collider seen for the first time, with a new serial.
  std::uint32_t take(Collider& c) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    Slot& s = slots[slot];
    s = Slot{};
    s.collider = &c;
    s.gameObject = &c.gameObject();
    s.transform = &c.transform();
    s.serial = nextSerial++;
    return slot;
  }
  void activate(std::uint32_t slot) {
    slots[slot].activeIndex = static_cast<std::uint32_t>(active.size());
    active.push_back(slot);
  }
  void deactivate(std::uint32_t slot) {
    Slot& s = slots[slot];
    const std::uint32_t last = active.back();
    active[s.activeIndex] = last;
    slots[last].activeIndex = s.activeIndex;
    active.pop_back();
    s.activeIndex = UINT32_MAX;
  }
  // The slot goes back to the free list; its pool object is made anew when it is taken again.
  void release(std::uint32_t slot) {
    Slot& s = slots[slot];
    s.collider = nullptr;
    s.serial = 0;
    s.object = nullptr;
    s.shape.reset();
    freeSlots.push_back(slot);
  }
  Collider* live(std::uint32_t slot, std::uint32_t serial) const {
    return slot < slots.size() && slots[slot].serial == serial ? slots[slot].collider : nullptr;
  }
};

// The UI plane's colliders: a handful, kept apart from the 3D ones.
struct Slot2D {
  Collider2D* collider = nullptr;
  std::uint32_t serial = 0;
  std::uint32_t activeIndex = UINT32_MAX;
};

struct Box2D {
  glm::vec2 min, max;
  std::uint32_t slot;
  int layer;
  bool trigger;
};

struct Collider2DSlots {
  std::vector<Slot2D> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> active;
  std::vector<Box2D> boxes;  // the step's scratch: the active rectangles, sorted along x
  std::uint32_t nextSerial = 1;

  Collider2D* live(std::uint32_t slot, std::uint32_t serial) const {
    return slot < slots.size() && slots[slot].serial == serial ? slots[slot].collider : nullptr;
  }
};

}  // namespace physics
}  // namespace engine
