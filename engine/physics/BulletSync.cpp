// PhysicsWorld: bringing each collider's shape, pose and box up to date with its transform. The
// trigger grids take the new boxes at once; Bullet's objects and query tree only when a query
// next asks, so steps with no query in between cost Bullet nothing.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/MovingBody.h"

namespace engine {

using physics::Slot;

void PhysicsWorld::syncSlot(Slot& s) {
  Impl& impl = *impl_;
  physics::BulletWorld& bullet = impl.bullet;
  Collider& c = *s.collider;
  GameObject& go = *s.gameObject;
  bool rejoin = s.fresh;
  if (s.bodyDirty) {
    s.bodyDirty = false;
    MovingBody* body = c.movingBody();
    std::uint32_t serial = 0;
    if (body) {
      if (body->serial_ == 0) body->serial_ = impl.colliders.nextBodySerial++;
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
  // The world pose is read again only when the transform or one above it changed since.
  const std::uint64_t stamp = s.transform->worldPoseStamp();
  const physics::Pose pose = s.fresh || stamp != s.poseStamp ? physics::poseOf(*s.transform) : s.pose;
  s.poseStamp = stamp;
  const ColliderShape desc = c.shape();
  const bool reshape = s.fresh || !(desc == s.shapeDesc) || pose.scale != s.pose.scale;
  const bool moved =
      reshape || pose.position != s.pose.position || pose.rotation != s.pose.rotation || c.center != s.center;
  if (!moved && !rejoin) return;
  if (reshape) {
    s.shapeDesc = desc;
    s.shape = physics::makeShape(desc, pose.scale, world_.log(), go.name());
    s.object->setCollisionShape(s.shape.get());
    s.dimensions = physics::dimensionsOf(*s.shape);
    rejoin = true;  // pair algorithms were made for the old shape
  }
  const btTransform xf = physics::shapePose(pose, c.center);
  s.pose = pose;
  s.center = c.center;
  s.fresh = false;
  auto& slots = impl.colliders.slots;
  const auto slot = static_cast<std::uint32_t>(&s - slots.data());
  auto& solids = impl.colliders.solids;
  if (solids.size() <= slot) solids.resize(slots.size());
  physics::Solid& solid = solids[slot];
  solid = physics::solidOf(s.dimensions, xf);
  auto takeBulletBox = [&s] {
    const btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
    s.aabbMin = proxy->m_aabbMin;
    s.aabbMax = proxy->m_aabbMax;
  };
  if (rejoin) {
    s.object->setWorldTransform(xf);
    if (s.inWorld) bullet.world.removeCollisionObject(s.object);
    s.object->setCollisionFlags(s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    const int layer = s.layer;
    bullet.world.addCollisionObject(s.object, static_cast<int>(1u << layer), static_cast<int>(layerMasks_[layer]));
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
        bullet.staleProxies.push_back(slot);
      }
    } else {
      s.object->setWorldTransform(xf);
      bullet.world.updateSingleAabb(s.object);
      takeBulletBox();
    }
  }
  if (!s.body || rejoin) impl.grids.staticsDirty = true;
}

void PhysicsWorld::syncTransforms() { syncColliders(false); }

void PhysicsWorld::syncColliders(bool gatherMovers) {
  Impl& impl = *impl_;
  physics::ColliderSlots& colliders = impl.colliders;
  physics::TriggerGrids& grids = impl.grids;
  if (gatherMovers) {
    grids.movers.clear();
    grids.moverSolids.clear();
    grids.movingTriggers.clear();
  }
  for (const std::uint32_t slot : colliders.active) {
    Slot& s = colliders.slots[slot];
    syncSlot(s);
    // Colliders with a body are gathered for the trigger pass while their record is at hand.
    if (gatherMovers && s.inWorld && s.body) {
      grids.movers.push_back(physics::gridBoxOf(s, slot));
      grids.moverSolids.push_back(colliders.solids[slot]);
      if (s.trigger) grids.movingTriggers.add(grids.movers.back(), colliders.solids[slot]);
    }
  }
  impl.bullet.syncedFrame = world_.time().frameCount();
  impl.bullet.syncedFixedTime = world_.time().fixedTime();
}

void PhysicsWorld::syncIfStale() {
  const physics::BulletWorld& bullet = impl_->bullet;
  if (bullet.syncedFrame != world_.time().frameCount() || bullet.syncedFixedTime != world_.time().fixedTime())
    syncTransforms();
  refreshQueryTree();
}

void PhysicsWorld::refreshQueryTree() {
  Impl& impl = *impl_;
  physics::BulletWorld& bullet = impl.bullet;
  for (std::uint32_t slot : bullet.staleProxies) {
    Slot& s = impl.colliders.slots[slot];
    if (!s.proxyStale) continue;  // a slot freed and taken again meanwhile
    s.proxyStale = false;
    if (!s.object) continue;
    s.object->setWorldTransform(physics::shapePose(s.pose, s.center));
    if (s.inWorld && s.object->getBroadphaseHandle())
      bullet.broadphase.setAabb(s.object->getBroadphaseHandle(), s.aabbMin, s.aabbMax, &bullet.dispatcher);
  }
  bullet.staleProxies.clear();
  if (!bullet.treeUpkeepDue) return;
  bullet.treeUpkeepDue = false;
  // Colliders with a body stay in the tree of moving ones even while they stand: the upkeep
  // would otherwise move one that stood for two steps over to the tree of still ones, and back
  // when it walks on, and each such move allocates a tree node. Its own box again costs Bullet
  // a comparison.
  for (const physics::GridBox& mover : impl.grids.movers) {
    const Slot& s = impl.colliders.slots[mover.slot];
    if (s.collider && s.inWorld && s.body && s.object && s.object->getBroadphaseHandle())
      bullet.broadphase.setAabb(s.object->getBroadphaseHandle(), s.aabbMin, s.aabbMax, &bullet.dispatcher);
  }
  // The tree's upkeep: colliders that stopped moving go to the tree of still ones, and both refit
  // a little. With deferred pairs off for this call, Bullet's pair search is skipped.
  bullet.broadphase.m_deferedcollide = false;
  bullet.broadphase.collide(&bullet.dispatcher);
  bullet.broadphase.m_deferedcollide = true;
}

}  // namespace engine
