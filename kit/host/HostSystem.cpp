/*
 * Passes commands to the bridge and, at each frame's start, lets the bridge tick and then delivers
 * the waiting messages to the world's objects in order.
 */
#include "kit/host/HostSystem.h"

#include "engine/core/World.h"
#include "kit/host/HostMessageDelivery.h"

namespace kit {

HostSystem::HostSystem(engine::World& world, std::unique_ptr<HostBridge> bridge,
                       std::shared_ptr<HostMessageQueue> queue)
    : world_(world), bridge_(std::move(bridge)), queue_(std::move(queue)) {}

HostCallResult HostSystem::call(std::string_view method, std::string_view argument) {
  HostCallResult result = bridge_->call(method, argument);
  if (!result.ok()) world_.log().error("Host call '" + engine::clipForLog(method) + "' failed: " + engine::clipForLog(result.error));
  return result;
}

void HostSystem::beginFrame() {
  bridge_->tick(world_.time().realTimeSinceStart());
  // Only what was queued by now; answers posted while these are handled wait for the next frame.
  std::vector<HostMessage> messages = queue_->takeAll();
  if (replaying_) messages = std::move(injected_);
  // Cleared in both modes, so a message injected while not replaying is dropped; one injected
  // during the delivery below waits for the next frame.
  injected_.clear();
  for (const HostMessage& m : messages) {
    if (observer_) observer_(m);
    deliverHostMessage(world_, m);
  }
}

}  // namespace kit
