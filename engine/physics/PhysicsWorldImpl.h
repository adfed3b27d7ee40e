#pragma once
// Inside the physics module only: the Bullet objects behind PhysicsWorld.
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CellGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

class Transform;
class GameObject;

namespace physics {

// btCollisionObject::getUserIndex() holds the collider's slot (the queries map hits back with it).

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
// The same composition as Transform's matrices, in one walk up the parents.
Pose worldPose(const Transform& t);

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Fields in the order the step reads them: a report reads the collider and its serial (is the
// collider still the one of the pair), every sync the fields up to `proxyStale`, a collider that
// moved the box and dimensions too; the rest only when colliders come, go or change.
struct Slot {
  Collider* collider = nullptr;  // set while the slot is in use
  GameObject* gameObject = nullptr;
  const Transform* transform = nullptr;
  std::uint32_t serial = 0;  // unique for the collider's lifetime; pair keys are made of these
  // What the Bullet object was built from.
  Pose pose;
  glm::vec3 center{0.0f};
  ColliderShape shapeDesc;
  std::uint32_t body = 0;
  int layer = 0;
  bool trigger = false;
  bool bodyDirty = true;
  bool fresh = true;  // everything must be rebuilt on the next sync
  bool inWorld = false;
  // The Bullet object and its place in the query tree still have an older pose and box (see
  // staleProxies).
  bool proxyStale = false;
  btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};  // the shape's box at the last sync
  physics::SolidDimensions dimensions;           // of `shape`

  std::uint32_t activeIndex = UINT32_MAX;
  btCollisionObject* object = nullptr;  // in the world's pool, at the slot's own index
  std::unique_ptr<btCollisionShape> shape;
};

// Where the Bullet shape of a collider with this pose and centre lies.
inline btTransform shapePose(const Pose& pose, const glm::vec3& center) {
  const glm::vec3 origin = center == glm::vec3(0.0f) ? pose.position : pose.position + pose.rotation * (center * pose.scale);
  return btTransform(toBt(pose.rotation), toBt(origin));
}

struct Pair {
  std::uint64_t key;  // lower serial in the high half
  std::uint32_t a, b; // slots, `a` has the lower serial
};

enum class EventKind : std::uint8_t { Enter, Stay, Exit, Stay2D };

struct Event {
  EventKind kind;
  std::uint32_t a, serialA, b, serialB;
};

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

}  // namespace physics

struct PhysicsWorld::Impl {
  static constexpr float kVelocityPrediction = 2.0f;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // Bullet's broadphase only serves the queries: trigger pairs come from the grids below, so it
  // keeps no pairs and never searches for any.
  btNullPairCache noPairs;
  btDbvtBroadphase broadphase{&noPairs};
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  // Trigger candidates. Colliders without a body change rarely, so their grids are built again
  // only when one of them is added, removed or moved; triggers with a body are sorted in anew on
  // each step. Every collider with a body then asks them what it overlaps.
  physics::CellGrid staticTriggers, staticSolids, movingTriggers;
  std::vector<physics::GridBox> movers;  // colliders with a body, gathered by the step's sync
  std::vector<physics::Solid> moverSolids;  // beside movers
  std::vector<physics::GridBox> sortedMovers;  // movers and their shapes in the trigger grid's order
  std::vector<physics::Solid> sortedMoverSolids;
  std::vector<physics::Solid> solids;    // per slot, the shape as of the last sync
  bool staticsDirty = true;

  // Bullet's objects and query tree are brought up to date when a query asks, not on every step:
  // slots whose collider moved since, and whether the tree's own upkeep is due.
  std::vector<std::uint32_t> staleProxies;
  bool treeUpkeepDue = false;

  std::vector<physics::Slot> slots;
  // The Bullet objects, one per slot, apart from the engine's own objects so that those stay close
  // together in memory.
  std::deque<btCollisionObject> objectPool;
  btCollisionObject* newObject(std::uint32_t slot) {
    if (slot < objectPool.size()) {
      btCollisionObject& o = objectPool[slot];
      o.~btCollisionObject();
      return new (&o) btCollisionObject();
    }
    while (objectPool.size() <= slot) objectPool.emplace_back();
    return &objectPool[slot];
  }
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> active;  // slots of enabled colliders
  std::uint32_t nextSerial = 1;
  std::uint32_t nextBodySerial = 1;

  std::vector<physics::Pair> touching;  // sorted by key
  std::vector<physics::Pair> scratch, sortScratch;
  std::vector<physics::Event> enters, stays, exits, events;

  std::vector<physics::Slot2D> slots2D;
  std::vector<std::uint32_t> freeSlots2D;
  std::vector<std::uint32_t> active2D;
  std::vector<physics::Box2D> boxes2D;
  std::uint32_t nextSerial2D = 1;

  std::uint64_t syncedFrame = UINT64_MAX;
  double syncedFixedTime = -1.0;

  Impl() {
    broadphase.m_deferedcollide = true;  // no pair search when proxies are added or moved
    // Movers keep to their fattened boxes for several steps instead of refitting the tree on each.
    broadphase.setVelocityPrediction(kVelocityPrediction);
    world.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (auto& s : slots)
      if (s.inWorld) world.removeCollisionObject(s.object);
  }

  Collider* live(std::uint32_t slot, std::uint32_t serial) const {
    return slot < slots.size() && slots[slot].serial == serial ? slots[slot].collider : nullptr;
  }
  Collider2D* live2D(std::uint32_t slot, std::uint32_t serial) const {
    return slot < slots2D.size() && slots2D[slot].serial == serial ? slots2D[slot].collider : nullptr;
  }
};

}  // namespace engine
