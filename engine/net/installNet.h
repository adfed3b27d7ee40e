#pragma once
// Adds the net system to the world, once; later calls return the same system.
namespace engine {
class NetSystem;
class World;
NetSystem& installNet(World& world);
}  // namespace engine
