#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PairSort.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

using physics::Event;
using physics::EventKind;
using physics::Pair;
using physics::Slot;

namespace physics {

Pose worldPose(const Transform& t) {
  const Transform* parent = t.parent();
  if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose p = worldPose(*parent);
  return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
          p.scale * t.localScale()};
}

}  // namespace physics

namespace {

std::uint64_t pairKey(std::uint32_t serialA, std::uint32_t serialB) {
  return (static_cast<std::uint64_t>(serialA) << 32) | serialB;
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const char* kindName(ColliderShape::Kind kind) {
  switch (kind) {
    case ColliderShape::Kind::Box: return "BoxCollider";
    case ColliderShape::Kind::Sphere: return "SphereCollider";
    case ColliderShape::Kind::Capsule: return "CapsuleCollider";
  }
  return "Collider";
}

// Builds the Bullet shape for `desc` under `scale`; bad dimensions are reported and made usable.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& desc, const glm::vec3& scale, Log& log,
                                            const std::string& objectName) {
  constexpr float kMin = 1e-4f;
  const glm::vec3 s = glm::abs(scale);
  glm::vec3 dims = desc.size;
  if (!finite(dims) || dims.x < 0 || dims.y < 0 || dims.z < 0) {
    log.error(std::string(kindName(desc.kind)) + " on '" + objectName +
              "' has a negative or invalid size; using its absolute value");
    dims = finite(dims) ? glm::abs(dims) : glm::vec3(kMin);
  }
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(dims * s * 0.5f, glm::vec3(kMin));
      auto box = std::make_unique<btBoxShape>(physics::toBt(half));
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(dims.x * std::max({s.x, s.y, s.z}), kMin));
    case ColliderShape::Kind::Capsule: {
      int axis = desc.axis;
      if (axis < 0 || axis > 2) {
        log.error("CapsuleCollider on '" + objectName + "' has direction " + std::to_string(axis) +
                  "; it must be 0 (x), 1 (y) or 2 (z). Using y");
        axis = 1;
      }
      const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float radius = std::max(dims.x * across, kMin);
      const float length = std::max(dims.y * s[axis] - 2.0f * radius, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
      return std::make_unique<btCapsuleShape>(radius, length);
    }
  }
  return nullptr;
}

// A collider's box and what the pair rules need of it, for the trigger grids.
physics::GridBox gridBoxOf(const Slot& s, std::uint32_t slot) {
  return physics::GridBox{{s.aabbMin.x(), s.aabbMin.y(), s.aabbMin.z()},
                          {s.aabbMax.x(), s.aabbMax.y(), s.aabbMax.z()},
                          slot,
                          s.serial,
                          s.body,
                          static_cast<std::uint8_t>(s.layer),
                          s.trigger,
                          0};
}

}  // namespace

// ---- construction and layers -----------------------------------------------------------------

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

std::size_t PhysicsWorld::colliderCount() const { return impl_->active.size(); }
std::size_t PhysicsWorld::touchingPairCount() const { return impl_->touching.size(); }

// ---- colliders joining and leaving -----------------------------------------------------------

void PhysicsWorld::syncSlot(Slot& s) {
  Impl& impl = *impl_;
  const auto& masks = layerMasks_;
  Log& log = world_.log();
  Collider& c = *s.collider;
  GameObject& go = *s.gameObject;
  bool rejoin = s.fresh;
  if (s.bodyDirty) {
    s.bodyDirty = false;
    Rigidbody* body = c.attachedRigidbody();
    std::uint32_t serial = 0;
    if (body) {
      if (body->serial_ == 0) body->serial_ = impl.nextBodySerial++;
      serial = body->serial_;
    }
    if (serial != s.body) {
      s.body = serial;
      rejoin = true;
    }
  }
  if (c.isTrigger != s.trigger || go.layer() != s.layer) {
    s.trigger = c.isTrigger;
    s.layer = go.layer();
    rejoin = true;
  }
  const Transform& t = *s.transform;
  const physics::Pose pose = t.parent() ? physics::worldPose(t)
                                        : physics::Pose{t.localPosition(), t.localRotation(), t.localScale()};
  const ColliderShape desc = c.shape();
  const bool reshape = s.fresh || !(desc == s.shapeDesc) || pose.scale != s.pose.scale;
  const bool moved = reshape || pose.position != s.pose.position || pose.rotation != s.pose.rotation ||
                     c.center != s.center;
  if (!moved && !rejoin) return;
  if (reshape) {
    s.shapeDesc = desc;
    s.shape = makeShape(desc, pose.scale, log, go.name());
    s.object->setCollisionShape(s.shape.get());
    s.dimensions = physics::dimensionsOf(*s.shape);
    rejoin = true;  // pair algorithms were made for the old shape
  }
  const btTransform xf = physics::shapePose(pose, c.center);
  s.pose = pose;
  s.center = c.center;
  s.fresh = false;
  const auto slot = static_cast<std::uint32_t>(&s - impl.slots.data());
  if (impl.solids.size() <= slot) impl.solids.resize(impl.slots.size());
  physics::Solid& solid = impl.solids[slot];
  solid = physics::solidOf(s.dimensions, xf);
  auto takeBulletBox = [&s] {
    const btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
    s.aabbMin = proxy->m_aabbMin;
    s.aabbMax = proxy->m_aabbMax;
  };
  if (rejoin) {
    s.object->setWorldTransform(xf);
    if (s.inWorld) impl.world.removeCollisionObject(s.object);
    s.object->setCollisionFlags(s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    const int layer = s.layer;
    impl.world.addCollisionObject(s.object, static_cast<int>(1u << layer), static_cast<int>(masks[layer]));
    s.inWorld = true;
    takeBulletBox();
  } else {
    // The box Bullet would compute, from the shape already at hand, with Bullet's contact margin.
    // The trigger grids take it now; the Bullet object and its query tree when a query next asks.
    btVector3 min, max;
    if (physics::solidBounds(solid, min, max)) {
      const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
      min -= margin;
      max += margin;
      // Bullet leaves a box this large (or not a number) where it was, and so does this.
      if ((max - min).length2() < btScalar(1e12)) {
        s.aabbMin = min;
        s.aabbMax = max;
      }
      if (!s.proxyStale) {
        s.proxyStale = true;
        impl.staleProxies.push_back(slot);
      }
    } else {
      s.object->setWorldTransform(xf);
      impl.world.updateSingleAabb(s.object);
      takeBulletBox();
    }
  }
  if (!s.body || rejoin) impl.staticsDirty = true;
}

void PhysicsWorld::colliderEnabled(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) {
    std::uint32_t slot;
    if (!impl.freeSlots.empty()) {
      slot = impl.freeSlots.back();
      impl.freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(impl.slots.size());
      impl.slots.emplace_back();
    }
    Slot& s = impl.slots[slot];
    s = Slot{};
    s.collider = &c;
    s.gameObject = &c.gameObject();
    s.transform = &c.transform();
    s.serial = impl.nextSerial++;
    s.object = impl.newObject(slot);
    s.object->setUserIndex(static_cast<int>(slot));
    c.slot_ = slot;
  }
  Slot& s = impl.slots[c.slot_];
  if (s.activeIndex != UINT32_MAX) return;
  s.activeIndex = static_cast<std::uint32_t>(impl.active.size());
  impl.active.push_back(c.slot_);
  s.fresh = true;
  s.bodyDirty = true;
  // Queries made before the next step see the collider at once.
  syncSlot(s);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) return;
  Slot& s = impl.slots[c.slot_];
  if (s.activeIndex == UINT32_MAX) return;
  const std::uint32_t last = impl.active.back();
  impl.active[s.activeIndex] = last;
  impl.slots[last].activeIndex = s.activeIndex;
  impl.active.pop_back();
  s.activeIndex = UINT32_MAX;
  if (s.inWorld) impl.world.removeCollisionObject(s.object);
  s.inWorld = false;
  if (!s.body) impl.staticsDirty = true;
  // Its pairs stay recorded: the next step ends them (exit) unless the collider is back by then.
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  Impl& impl = *impl_;
  if (c.slot_ == UINT32_MAX) return;
  colliderDisabled(c);
  const std::uint32_t slot = c.slot_;
  // Its memory is gone before the next step, so its pairs end now.
  std::vector<Pair> ended;
  auto& touching = impl.touching;
  auto it = std::stable_partition(touching.begin(), touching.end(),
                                  [&](const Pair& p) { return p.a != slot && p.b != slot; });
  ended.assign(it, touching.end());
  touching.erase(it, touching.end());
  for (const Pair& p : ended)
    deliver(Event{EventKind::Exit, p.a, impl.slots[p.a].serial, p.b, impl.slots[p.b].serial});
  Slot& s = impl.slots[slot];
  s.collider = nullptr;
  s.serial = 0;
  s.object = nullptr;  // the pool's object is made anew when the slot is taken again
  s.shape.reset();
  c.slot_ = UINT32_MAX;
  impl.freeSlots.push_back(slot);
}

void PhysicsWorld::bodyChanged(GameObject& object) {
  for (Collider* c : object.getComponentsInChildren<Collider>(true))
    if (c->slot_ != UINT32_MAX) impl_->slots[c->slot_].bodyDirty = true;
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
  // Pairs inside the scene end silently with it; a pair with a survivor ends with an exit to it.
  auto inScene = [&](std::uint32_t slot) {
    Collider* c = impl_->slots[slot].collider;
    return c && c->gameObject().scene() == &scene;
  };
  auto& touching = impl_->touching;
  touching.erase(std::remove_if(touching.begin(), touching.end(),
                                [&](const Pair& p) { return inScene(p.a) && inScene(p.b); }),
                 touching.end());
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() { syncColliders(false); }

void PhysicsWorld::syncColliders(bool gatherMovers) {
  Impl& impl = *impl_;
  const std::size_t n = impl.active.size();
  constexpr std::size_t kAhead = 8;
  if (gatherMovers) {
    impl.movers.clear();
    impl.moverSolids.clear();
    impl.movingTriggers.clear();
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const Slot& ahead = impl.slots[impl.active[i + kAhead]];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(ahead.gameObject);
      __builtin_prefetch(ahead.transform);
    }
    const std::uint32_t slot = impl.active[i];
    Slot& s = impl.slots[slot];
    syncSlot(s);
    // Colliders with a body are gathered for the trigger pass while their record is at hand.
    if (gatherMovers && s.inWorld && s.body) {
      impl.movers.push_back(gridBoxOf(s, slot));
      impl.moverSolids.push_back(impl.solids[slot]);
      if (s.trigger) impl.movingTriggers.add(impl.movers.back(), impl.solids[slot]);
    }
  }
  impl.syncedFrame = world_.time().frameCount();
  impl.syncedFixedTime = world_.time().fixedTime();
}

void PhysicsWorld::syncIfStale() {
  if (impl_->syncedFrame != world_.time().frameCount() || impl_->syncedFixedTime != world_.time().fixedTime())
    syncTransforms();
  refreshQueryTree();
}

void PhysicsWorld::refreshQueryTree() {
  Impl& impl = *impl_;
  for (std::uint32_t slot : impl.staleProxies) {
    Slot& s = impl.slots[slot];
    if (!s.proxyStale) continue;  // a slot freed and taken again meanwhile
    s.proxyStale = false;
    if (!s.object) continue;
    s.object->setWorldTransform(physics::shapePose(s.pose, s.center));
    if (s.inWorld && s.object->getBroadphaseHandle())
      impl.broadphase.setAabb(s.object->getBroadphaseHandle(), s.aabbMin, s.aabbMax, &impl.dispatcher);
  }
  impl.staleProxies.clear();
  if (!impl.treeUpkeepDue) return;
  impl.treeUpkeepDue = false;
  // The tree's upkeep: colliders that stopped moving go to the tree of still ones, and both refit
  // a little. With deferred pairs off for this call, Bullet's pair search is skipped.
  impl.broadphase.m_deferedcollide = false;
  impl.broadphase.collide(&impl.dispatcher);
  impl.broadphase.m_deferedcollide = true;
}

void PhysicsWorld::fixedStep() {
  Impl& impl = *impl_;
  syncColliders(true);
  impl.treeUpkeepDue = true;

  // Touching pairs of this step.
  auto& now = impl.scratch;
  now.clear();
  findTouchingPairs(now);
  physics::sortPairs(now, impl.sortScratch);
  now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
            now.end());

  // Enter / stay / exit from the difference with the last step.
  impl.enters.clear();
  impl.stays.clear();
  impl.exits.clear();
  const auto& before = impl.touching;
  std::size_t i = 0, j = 0;
  auto event = [](EventKind kind, const Pair& p) {
    return Event{kind, p.a, static_cast<std::uint32_t>(p.key >> 32), p.b, static_cast<std::uint32_t>(p.key)};
  };
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      impl.exits.push_back(event(EventKind::Exit, before[i++]));
    } else if (i == before.size() || now[j].key < before[i].key) {
      impl.enters.push_back(event(EventKind::Enter, now[j++]));
    } else {
      impl.stays.push_back(event(EventKind::Stay, now[j++]));
      ++i;
    }
  }
  impl.touching.swap(now);

  auto& events = impl.events;
  events.clear();
  events.insert(events.end(), impl.enters.begin(), impl.enters.end());
  events.insert(events.end(), impl.stays.begin(), impl.stays.end());
  events.insert(events.end(), impl.exits.begin(), impl.exits.end());
  collect2D();

  // Callbacks may add, move, disable or destroy colliders; the list is only written here, and each
  // event checks that both colliders still exist before it is handed out.
  for (std::size_t k = 0; k < events.size(); ++k) {
    // Reports go to objects all over the city: their records are fetched a few reports ahead.
    if (k + 8 < events.size() && events[k + 8].kind != EventKind::Stay2D) {
      __builtin_prefetch(&impl.slots[events[k + 8].a]);
      __builtin_prefetch(&impl.slots[events[k + 8].b]);
    }
    if (k + 4 < events.size() && events[k + 4].kind != EventKind::Stay2D) {
      const Slot& a = impl.slots[events[k + 4].a];
      const Slot& b = impl.slots[events[k + 4].b];
      __builtin_prefetch(a.gameObject);
      __builtin_prefetch(b.gameObject);
      __builtin_prefetch(a.collider);
      __builtin_prefetch(b.collider);
    }
    deliver(events[k]);
  }
}

// Every collider with a body asks the trigger grids (and, when it is a trigger itself, the grid
// of solids without a body) what it overlaps. A pair counts when one side is a trigger, one side
// moves with a body, the two do not move with the same body, and the layer matrix lets them meet.
void PhysicsWorld::findTouchingPairs(std::vector<physics::Pair>& out) {
  Impl& impl = *impl_;
  if (impl.staticsDirty) {
    impl.staticsDirty = false;
    impl.staticTriggers.clear();
    impl.staticSolids.clear();
    for (std::uint32_t slot : impl.active) {
      const Slot& s = impl.slots[slot];
      if (s.inWorld && !s.body) (s.trigger ? impl.staticTriggers : impl.staticSolids).add(gridBoxOf(s, slot), impl.solids[slot]);
    }
    impl.staticTriggers.build();
    impl.staticSolids.build();
  }
  const auto& movers = impl.movers;  // gathered by this step's sync
  impl.movingTriggers.build();
  // In the grid's own order, each query reads on where the last one stopped.
  impl.staticTriggers.sortByCell(movers, impl.moverSolids, impl.sortedMovers, impl.sortedMoverSolids);

  const auto& masks = layerMasks_;
  for (std::size_t k = 0; k < impl.sortedMovers.size(); ++k) {
    const physics::GridBox& self = impl.sortedMovers[k];
    const std::uint32_t selfMask = masks[self.layer];
    const physics::Solid& selfShape = impl.sortedMoverSolids[k];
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
    impl.staticTriggers.query(self, visit);
    impl.movingTriggers.query(self, visit);
    if (self.trigger) impl.staticSolids.query(self, visit);
  }
}

// ---- handing contacts to behaviours ----------------------------------------------------------

namespace {

template <class Other, class Call>
void callBehaviours(GameObject& go, Other& other, const char* what, World& world, Call&& call) {
  if (go.isDestroyQueued() || !go.activeInHierarchy()) return;
  // By index: a callback may add components, and behaviours among them take the report too.
  const auto& components = go.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // The type record says whether it is a behaviour with contact callbacks, without a
    // dynamic_cast per report; the others would only run the empty defaults.
    const ComponentType* type = c->type();
    auto* b = type ? (type->hasTriggerCallbacks ? static_cast<Behaviour*>(c) : nullptr) : dynamic_cast<Behaviour*>(c);
    if (!b || !b->isActiveAndEnabled() || !b->isAlive()) continue;
    try {
      call(*b, other);
    } catch (...) {
      world.reportException(go, what);
    }
    if (go.isDestroyQueued() || !go.activeInHierarchy() || !other.isAlive()) return;
  }
}

}  // namespace

void PhysicsWorld::deliver(const Event& e) {
  Impl& impl = *impl_;
  for (int side = 0; side < 2; ++side) {
    const std::uint32_t self = side == 0 ? e.a : e.b, selfSerial = side == 0 ? e.serialA : e.serialB;
    const std::uint32_t other = side == 0 ? e.b : e.a, otherSerial = side == 0 ? e.serialB : e.serialA;
    if (e.kind == EventKind::Stay2D) {
      Collider2D* me = impl.live2D(self, selfSerial);
      Collider2D* them = impl.live2D(other, otherSerial);
      if (!me || !them) return;
      callBehaviours(me->gameObject(), *them, "onTriggerStay2D", world_,
                     [](Behaviour& b, Collider2D& o) { b.onTriggerStay2D(o); });
      continue;
    }
    Collider* me = impl.live(self, selfSerial);
    Collider* them = impl.live(other, otherSerial);
    if (!me || !them) return;
    switch (e.kind) {
      case EventKind::Enter:
        callBehaviours(me->gameObject(), *them, "onTriggerEnter", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerEnter(o); });
        break;
      case EventKind::Stay:
        callBehaviours(me->gameObject(), *them, "onTriggerStay", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerStay(o); });
        break;
      default:
        callBehaviours(me->gameObject(), *them, "onTriggerExit", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerExit(o); });
        break;
    }
  }
}

}  // namespace engine
