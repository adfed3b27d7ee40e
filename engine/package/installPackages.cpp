/*
 * Looks the cache up among the world's systems first, so a repeated call constructs nothing new.
 */
#include "engine/package/installPackages.h"

#include "engine/core/World.h"
#include "engine/package/PackageCache.h"

namespace engine {

PackageCache& installPackages(World& world) {
  if (auto* existing = world.system<PackageCache>()) return *existing;
  return world.addSystem<PackageCache>(world);
}

}  // namespace engine
