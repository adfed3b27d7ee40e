#pragma once
// Adds the package cache to the world, once; later calls return the same cache.
namespace engine {
class PackageCache;
class World;
PackageCache& installPackages(World& world);
}  // namespace engine
