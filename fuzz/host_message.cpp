// Messages from the host to the game's receiver: the first byte picks the method (any of the
// receiver's, or one it lacks), the rest is the argument. Each message is handled or gives
// error lines, and every line stays bounded however large the argument.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/channel/ClientIdeMessage.h"
#include "kit/host/HostMessageDelivery.h"
#include "kit/host/HostMessageQueue.h"
#include "kit/host/HostSystem.h"

namespace {

// A host that answers every call and remembers nothing.
class QuietHost : public kit::HostBridge {
 public:
  kit::HostCallResult call(std::string_view, std::string_view) override { return {}; }
  std::string_view kind() const override { return "fuzz"; }
};

// Fails the input when a line quotes far more of it than an error line should.
class BoundedLines : public engine::LogSink {
 public:
  void write(engine::LogLevel, std::string_view line) override {
    if (line.size() > 1024) __builtin_trap();
  }
};

constexpr const char* kMethods[] = {"callMsg",        "callFail",   "callChannel",        "callYSVal",
                                    "callAbPath",     "abMask",     "callNaviteData",     "hideNavite",
                                    "callIconNaviteData", "IconSetActive", "hideIconNavite", "noSuchMethod"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::World world;
  world.log().addSink(std::make_shared<BoundedLines>());
  world.addSystem<kit::HostSystem>(world, std::make_unique<QuietHost>(), std::make_shared<kit::HostMessageQueue>());
  world.createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  const char* method = kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])];
  kit::deliverHostMessage(world, {"ClientIdeMessage", method, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)});
  world.step(1.0f / 60);
  return 0;
}
