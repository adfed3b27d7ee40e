#pragma once
// The game's door to the host application.
//
//   auto& host = kit::installHost(world);                    // once, at start-up (installHost.h)
//   host.call("ADShowNative", "101");                        // a command: a host method by name
//
// Messages from the host (object name, method name, one string) are queued from any thread and
// delivered at the start of each frame, on the main thread, to the operations of that name that
// the object's components list in describe() (Describer::op with one std::string argument, or
// none). The route is picked by installHost: the JNI bridge when a JVM was handed over with
// kit::setJavaVm, the desktop host simulator otherwise.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "kit/host/HostBridge.h"
#include "kit/host/HostMessageQueue.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/JniHostBridge.h"

namespace engine {
class World;
}

namespace kit {

struct HostSettings {
  JniHostSettings jni;
  HostSimulatorSettings simulator;
};

class HostSystem : public engine::System {
 public:
  HostSystem(engine::World& world, std::unique_ptr<HostBridge> bridge, std::shared_ptr<HostMessageQueue> queue);

  // Calls the host method; a failure is also written to the log as an error line.
  HostCallResult call(std::string_view method, std::string_view argument = {});
  // Queues a message as the host would (safe from any thread).
  void post(HostMessage message) { queue_->post(std::move(message)); }

  HostBridge& bridge() { return *bridge_; }
  // The simulator when that is the route, else null.
  HostSimulator* simulator() { return dynamic_cast<HostSimulator*>(bridge_.get()); }
  const std::shared_ptr<HostMessageQueue>& queue() const { return queue_; }

  // Replays: the observer sees each message as it is delivered (a recording takes them from
  // here); while replaying, what the route posts is dropped and only injected messages arrive,
  // at the frame they are injected for.
  void setDeliveryObserver(std::function<void(const HostMessage&)> observer) { observer_ = std::move(observer); }
  void setReplaying(bool replaying) { replaying_ = replaying; }
  void inject(HostMessage message) { injected_.push_back(std::move(message)); }

  void beginFrame() override;

 private:
  engine::World& world_;
  std::unique_ptr<HostBridge> bridge_;
  std::shared_ptr<HostMessageQueue> queue_;
  std::function<void(const HostMessage&)> observer_;
  bool replaying_ = false;
  std::vector<HostMessage> injected_;
};

}  // namespace kit
