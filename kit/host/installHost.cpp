/*
 * Pairs a host bridge with its message queue and hands both to a new HostSystem.
 */
#include "kit/host/installHost.h"

#include "engine/core/World.h"
#include "kit/host/HostMessageDelivery.h"

namespace kit {

HostSystem& installHost(engine::World& world, const HostSettings& settings) {
  // A later call's settings are ignored.
  if (auto* existing = world.system<HostSystem>()) return *existing;
  if (JavaVM_* vm = javaVm()) {
    auto jni = std::make_unique<JniHostBridge>(vm, settings.jni);
    // Setup errors are only logged: the JNI route is kept even then, without falling back to the
    // simulator.
    for (const auto& e : jni->setupErrors()) world.log().error(e);
    world.log().info("Host bridge: JNI route through '" + settings.jni.hostClass + "'");
    // Takes a share of the queue while jni still points at the bridge.
    auto inbox = jni->inbox();
    return world.addSystem<HostSystem>(world, std::move(jni), std::move(inbox));
  }
  auto queue = std::make_shared<HostMessageQueue>();
  auto simulator = std::make_unique<HostSimulator>(world, queue, settings.simulator);
  world.log().info("Host bridge: no JVM host, using the desktop host simulator");
  return world.addSystem<HostSystem>(world, std::move(simulator), std::move(queue));
}

}  // namespace kit
