#pragma once
// Inside the physics module only: what PhysicsWorld keeps, in one part per job. Bullet stays
// behind this header.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderSlots.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryProbe.h"
#include "engine/physics/TriggerPass.h"

namespace engine {

struct PhysicsWorld::Impl {
  physics::BulletWorld bullet;        // the query world (BulletSync.cpp, PhysicsQueries.cpp)
  physics::ColliderSlots colliders;   // the 3D colliders (ColliderSlots.cpp)
  physics::TriggerGrids grids;        // trigger candidates (TriggerPass.cpp)
  physics::Contacts contacts;         // touching pairs and the step's reports (ContactDelivery.cpp)
  physics::Collider2DSlots uiPlane;   // the 2D colliders and their pass (Physics2D.cpp)
  physics::QueryProbe probe;          // the queries' shapes and overlap buffer (PhysicsQueries.cpp)

  ~Impl() {
    for (auto& s : colliders.slots)
      if (s.inWorld) bullet.world.removeCollisionObject(s.object);
  }
};

}  // namespace engine
