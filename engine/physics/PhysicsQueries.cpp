// The queries of PhysicsWorld: rays, shape sweeps and overlaps against the synced Bullet world.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

using physics::toBt;
using physics::toGlm;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The collider behind a Bullet object when the filter lets it through, else nullptr.
Collider* admitted(const PhysicsWorld::Impl& impl, const btCollisionObject* o, const QueryFilter& f) {
  // The user index is the collider's slot number, set when the slot was taken. A negative or
  // out-of-range index belongs to no collider and is rejected before the table is read.
  const int index = o->getUserIndex();
  const auto& slots = impl.colliders.slots;
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
  const physics::Slot& s = slots[static_cast<std::size_t>(index)];
  if (!s.collider || !s.inWorld) return nullptr;
  if (!f.hitTriggers && s.trigger) return nullptr;
  if ((f.layerMask & (1u << s.layer)) == 0) return nullptr;
  // Checked last because it has to walk the transform hierarchy, while the tests above only read
  // the slot.
  if (f.ignore && s.collider->transform().isChildOf(f.ignore->transform())) return nullptr;
  return s.collider;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), impl(impl), filter(f) {
    // Makes Bullet test rays against convex shapes with its GJK convex cast instead of the default
    // sub-simplex one.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Replaces Bullet's own group and mask test, so the QueryFilter alone decides which objects are
  // tested. Rejected objects never shorten the ray, and a collider behind them can still be the
  // closest hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return admitted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter) != nullptr;
  }
  const PhysicsWorld::Impl& impl;
  const QueryFilter& filter;
};

// Same filtering as RayCallback, for moving shapes. Both callbacks keep references to the filter
// and the Impl, so they must not outlive the query call that made them.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), impl(impl), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return admitted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter) != nullptr;
  }
  const PhysicsWorld::Impl& impl;
  const QueryFilter& filter;
};

// Collects into the probe's buffer, one entry per collider with its deepest contact.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& probe, const PhysicsWorld::Impl& impl, const QueryFilter& f,
                  std::vector<Penetration>& hits)
      : probe(probe), impl(impl), filter(f), hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return admitted(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter) != nullptr;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet may hand over the pair in either order, so the probe's side has to be found before
    // the normal can be read.
    const bool probeIsA = w0->getCollisionObject() == &probe;
    const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = admitted(impl, other, filter);
    if (!c) return 0;
    // Bullet's normal sits on the second object and points at the first.
    const glm::vec3 out = toGlm(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    // Bullet reports overlap as a negative distance: -0.2 becomes depth 0.2. A contact with a
    // positive distance is still recorded, with depth 0.
    const float depth = std::max(0.0f, -static_cast<float>(cp.getDistance()));
    // One pair can produce several contact points. Only the deepest is kept, and direction and
    // depth are replaced together so that they describe the same point. The linear search suits
    // the short lists a probe gathers.
    auto it = std::find_if(hits.begin(), hits.end(), [&](const Penetration& p) { return p.collider == c; });
    if (it == hits.end()) {
      hits.push_back(Penetration{c, out, depth});
    } else if (depth > it->depth) {
      it->direction = out;
      it->depth = depth;
    }
    return 0;
  }
  const btCollisionObject& probe;
  const PhysicsWorld::Impl& impl;
  const QueryFilter& filter;
  std::vector<Penetration>& hits;
};

}  // namespace

namespace {
// Returns true when the query must be abandoned, after logging why. The finite test also catches
// NaN, and zero is refused along with negative radii.
bool badShape(Log& log, const char* query, float radius) {
  if (std::isfinite(radius) && radius > 0.0f) return false;
  log.error(std::string(query) + ": the radius must be a positive number, got " + std::to_string(radius));
  return true;
}
// Stops at the first bad point, so a call logs at most one such error however many of its points
// are not finite.
bool badPoints(Log& log, const char* query, std::initializer_list<glm::vec3> points) {
  for (const glm::vec3& p : points)
    if (!finite(p)) {
      log.error(std::string(query) + ": a position or direction is not a finite number");
      return true;
    }
  return false;
}
}  // namespace

// Distances are in world units whatever the length of `direction`: with direction (0, 0, 2) and
// maxDistance 10 the ray ends 10 units away, and a hit at fraction 0.25 is reported at distance
// 2.5.
std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                const QueryFilter& filter) {
  if (badPoints(world_.log(), "raycast", {origin, direction})) return std::nullopt;
  const float len = std::sqrt(glm::dot(direction, direction));
  // A direction too short to normalize is a miss, without an error. The negated comparison also
  // turns a NaN maxDistance into a miss, which `maxDistance <= 0` would let through.
  if (len < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
  // Colliders may have moved since the last step, so the Bullet world is brought up to date before
  // it is read.
  syncIfStale();
  const glm::vec3 dir = direction / len;
  // An infinite distance is accepted but cut to a million units, because Bullet needs a finite end
  // point and the hit distance is a fraction of the reach.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  RayCallback cb(from, to, *impl_, filter);
  impl_->bullet.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Collider* c = admitted(*impl_, cb.m_collisionObject, filter);
  if (!c) return std::nullopt;
  return RaycastHit{c, toGlm(cb.m_hitPointWorld), toGlm(cb.m_hitNormalWorld.normalized()),
                    static_cast<float>(cb.m_closestHitFraction) * reach};
}

namespace {
// Moves `shape` from `start` along `dir` without turning it, and returns the first admitted hit.
// `dir` must have unit length, or `reach` times the hit fraction would not be the distance
// travelled.
std::optional<RaycastHit> sweep(PhysicsWorld::Impl& impl, const btConvexShape& shape, const btTransform& start,
                                const glm::vec3& dir, float reach, const QueryFilter& filter) {
  btTransform end = start;
  end.setOrigin(start.getOrigin() + toBt(dir * reach));
  SweepCallback cb(start.getOrigin(), end.getOrigin(), impl, filter);
  impl.bullet.world.convexSweepTest(&shape, start, end, cb, 0.0f);
  if (!cb.hasHit()) return std::nullopt;
  Collider* c = admitted(impl, cb.m_hitCollisionObject, filter);
  if (!c) return std::nullopt;
  glm::vec3 normal = toGlm(cb.m_hitNormalWorld);
  const float n = std::sqrt(glm::dot(normal, normal));
  // A normal too short to normalize is replaced by the one opposing the motion, so callers always
  // get a usable direction.
  normal = n > 1e-12f ? normal / n : -dir;
  // Moving along (1, 0, 0), a normal of (0.6, 0.8, 0) has dot product 0.6 and is flipped to (-0.6,
  // -0.8, 0).
  if (glm::dot(normal, dir) > 0.0f) normal = -normal;  // always facing the moving shape
  return RaycastHit{c, toGlm(cb.m_hitPointWorld), normal, static_cast<float>(cb.m_closestHitFraction) * reach};
}
}  // namespace

// A sphere is a capsule whose two end points coincide; input checks and syncing happen in
// capsuleCast, whose name also appears in any error logged.
std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, const QueryFilter& filter) {
  return capsuleCast(origin, origin, radius, direction, maxDistance, filter);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    const QueryFilter& filter) {
  if (badShape(world_.log(), "capsuleCast", radius) ||
      badPoints(world_.log(), "capsuleCast", {point0, point1, direction}))
    return std::nullopt;
  const float len = std::sqrt(glm::dot(direction, direction));
  if (len < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
  syncIfStale();
  btTransform pose;
  // The probe supplies the shape and fills in `pose`, the transform that places it between the two
  // points, so this call has to come before the sweep reads either.
  const btConvexShape& shape = impl_->probe.shape(toBt(point0), toBt(point1), radius, pose);
  return sweep(*impl_, shape, pose, direction / len, std::isfinite(maxDistance) ? maxDistance : 1e6f, filter);
}

// Shared core of the overlap queries below. It leaves its results in the probe's `found` buffer,
// which the next overlap query overwrites, so callers copy what they need straight away.
bool PhysicsWorld::overlapQuery(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                const QueryFilter& filter) {
  std::vector<Penetration>& found = impl_->probe.found;
  // Cleared before the input checks: callers read `found` without looking at the return value, and
  // a rejected query must show them an empty list rather than the previous results.
  found.clear();
  if (badShape(world_.log(), "capsule overlap", radius) ||
      badPoints(world_.log(), "capsule overlap", {point0, point1}))
    return false;
  syncIfStale();
  btTransform pose;
  physics::QueryProbe& probe = impl_->probe;
  // The probe object is reused between queries, so both its shape and its transform have to be set
  // before contactTest reads them.
  probe.object.setCollisionShape(&probe.shape(toBt(point0), toBt(point1), radius, pose));
  probe.object.setWorldTransform(pose);
  OverlapCallback cb(probe.object, *impl_, filter, found);
  impl_->bullet.world.contactTest(&probe.object, cb);
  // Bullet's order depends on its internal tree; sorting by serial puts colliders in the order
  // they were first enabled, so the same overlaps give the same list.
  std::sort(found.begin(), found.end(), [&](const Penetration& a, const Penetration& b) {
    return impl_->colliders.slots[a.collider->slot_].serial < impl_->colliders.slots[b.collider->slot_].serial;
  });
  return !found.empty();
}

// Returns the number found, which can exceed what was written: with 6 overlaps and room for 4, the
// 4 with the lowest serials are copied and 6 is returned. Callers must limit their reading to the
// size of `out`.
std::size_t PhysicsWorld::capsulePenetrations(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                              std::span<Penetration> out, const QueryFilter& filter) {
  overlapQuery(point0, point1, radius, filter);
  const std::vector<Penetration>& found = impl_->probe.found;
  std::copy_n(found.begin(), std::min(found.size(), out.size()), out.begin());
  return found.size();
}

// Returns a copy of the shared buffer, so the result stays valid through later queries, at the
// cost of an allocation when there are hits.
std::vector<Penetration> PhysicsWorld::capsulePenetrations(const glm::vec3& point0, const glm::vec3& point1,
                                                           float radius, const QueryFilter& filter) {
  overlapQuery(point0, point1, radius, filter);
  return impl_->probe.found;
}

void PhysicsWorld::overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                  std::vector<Collider*>& out, const QueryFilter& filter) {
  // Old contents are dropped even when the input is rejected; a vector reused between calls keeps
  // its capacity and saves allocations.
  out.clear();
  overlapQuery(point0, point1, radius, filter);
  for (const Penetration& p : impl_->probe.found) out.push_back(p.collider);
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                    const QueryFilter& filter) {
  std::vector<Collider*> out;
  overlapCapsule(point0, point1, radius, out, filter);
  return out;
}

// Gathers and sorts every overlap just as the listing queries do, so it costs the same and does
// not stop at the first hit.
bool PhysicsWorld::checkCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                const QueryFilter& filter) {
  return overlapQuery(point0, point1, radius, filter);
}

// Passes the centre as both capsule ends; a bad radius or centre is logged as a capsule overlap
// and gives an empty list.
void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 const QueryFilter& filter) {
  overlapCapsule(center, center, radius, out, filter);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter) {
  return overlapCapsule(center, center, radius, filter);
}

}  // namespace engine
