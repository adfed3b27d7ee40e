#pragma once
// Adds the host system to the world once; later calls return the one already there. The route is
// picked here: the JNI bridge when a JVM was handed over with kit::setJavaVm, the desktop host
// simulator otherwise.
#include "kit/host/HostSystem.h"

namespace engine {
class World;
}

namespace kit {
HostSystem& installHost(engine::World& world, const HostSettings& settings = {});
}  // namespace kit
