/*
 * Looks for a NetSystem in the world before adding one, so repeated calls never create a second
 * pool.
 */
#include "engine/net/installNet.h"

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"

namespace engine {

NetSystem& installNet(World& world) {
  if (auto* existing = world.system<NetSystem>()) return *existing;
  return world.addSystem<NetSystem>(world);
}

}  // namespace engine
