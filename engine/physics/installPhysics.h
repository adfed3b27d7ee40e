#pragma once
// Adds the physics world to the world, once; later calls return the same one.
namespace engine {
class PhysicsWorld;
class World;
PhysicsWorld& installPhysics(World& world);
}  // namespace engine
