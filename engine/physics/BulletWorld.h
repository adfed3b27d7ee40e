#pragma once
// Inside the physics module only: Bullet's collision world, which serves the queries and nothing
// else. Trigger pairs come from the module's own grids (TriggerPass.h), so the broadphase keeps no
// pairs and never searches for any; moved colliders reach it when a query next asks.
// btCollisionObject::getUserIndex() holds the collider's slot (the queries map hits back with it).
#include <cstdint>
#include <deque>
#include <new>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

struct BulletWorld {
  static constexpr float kVelocityPrediction = 2.0f;
  // Bullet's pools of contact manifolds and collision algorithms, filled up front. Its defaults
  // (4096 of each, 4.4 MB) are sized for a simulation's standing pairs; here only an overlap query
  // holds one of each, for one candidate at a time, and the broadphase keeps no pairs. 256 is room
  // to spare even for a ten-times city, and past it Bullet takes ordinary heap blocks.
  static constexpr int kPoolSize = 256;

  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
  }

  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btNullPairCache noPairs;
  btDbvtBroadphase broadphase{&noPairs};
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  // The Bullet objects, one per slot, apart from the engine's own objects so that those stay close
  // together in memory.
  std::deque<btCollisionObject> objectPool;

  // Slots whose collider moved since the query tree last took their pose and box, and whether the
  // tree's own upkeep is due (once per physics step, at the first query after it).
  std::vector<std::uint32_t> staleProxies;
  bool treeUpkeepDue = false;

  // When every collider was last synced: queries sync again once per frame and per physics step.
  std::uint64_t syncedFrame = UINT64_MAX;
  double syncedFixedTime = -1.0;

  BulletWorld() {
    broadphase.m_deferedcollide = true;  // no pair search when proxies are added or moved
    // Movers keep to their fattened boxes for several steps instead of refitting the tree on each.
    broadphase.setVelocityPrediction(kVelocityPrediction);
    world.setForceUpdateAllAabbs(false);
  }

  // A fresh object at the slot's place in the pool.
  btCollisionObject* newObject(std::uint32_t slot) {
    if (slot < objectPool.size()) {
      btCollisionObject& o = objectPool[slot];
      o.~btCollisionObject();
      return new (&o) btCollisionObject();
    }
    while (objectPool.size() <= slot) objectPool.emplace_back();
    return &objectPool[slot];
  }
};

}  // namespace engine::physics
