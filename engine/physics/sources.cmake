# Files of engine/physics
list(APPEND ENGINE_SOURCES
  physics/BoxCollider.cpp physics/BoxCollider2D.cpp physics/BulletShapes.cpp physics/BulletSync.cpp
  physics/CapsuleCollider.cpp physics/CellGrid.cpp physics/Collider.cpp physics/Collider2D.cpp
  physics/ColliderSlots.cpp physics/ContactDelivery.cpp physics/Physics2D.cpp
  physics/PhysicsQueries.cpp physics/PairSort.cpp physics/PhysicsWorld.cpp physics/MovingBody.cpp
  physics/ShapeOverlap.cpp physics/SphereCollider.cpp physics/TriggerPass.cpp
  physics/installPhysics.cpp physics/registerPhysicsComponents.cpp)
