#pragma once
// Adds the kit's systems to a world: tweens, keyboard axes, the rewarded-video SDK stand-in and the
// host bridge (with `host`: the JNI route's names, the desktop simulator's script).
#include "kit/host/HostSystem.h"

namespace engine {
class World;
}

namespace kit {
void installKitSystems(engine::World& world, const HostSettings& host = {});
}  // namespace kit
