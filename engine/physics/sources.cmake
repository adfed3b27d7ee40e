# Files of engine/physics
list(APPEND ENGINE_SOURCES
  physics/BoxCollider.cpp physics/BoxCollider2D.cpp physics/CapsuleCollider.cpp physics/CellGrid.cpp physics/Collider.cpp
  physics/Collider2D.cpp physics/Physics2D.cpp physics/PhysicsComponents.cpp physics/PhysicsQueries.cpp
  physics/PairSort.cpp physics/PhysicsWorld.cpp physics/Rigidbody.cpp physics/ShapeOverlap.cpp physics/SphereCollider.cpp)
