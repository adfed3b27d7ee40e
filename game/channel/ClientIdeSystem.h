#pragma once
// The sender of channel commands: every screen that talks to the host goes through Control.
// A command that expects an answer first stores its callback in the callback receiver
// (ClientIdeMessage), then calls the host method named by the command with one string.
//
//   ClientIdeSystem::Control(world(), ClientIde::Native, "101");                    // no answer
//   ClientIdeSystem::Control(world(), ClientIde::Video, "Cash", true,               // "TestADShowVideo"
//                            [](bool watched) { ... });
//   ClientIdeSystem::Control(world(), ClientIde::ChannelInfo, [](const ChannelObj& c) { ... });
//   ClientIdeSystem::Control(world(), ClientIde::YsclVal, [](const std::string& text) { ... });
//   ClientIdeSystem::Control(world(), ClientIde::ABPath,
//                            [](const std::vector<std::string>& paths) { ... });
//
// The overload is picked by what the callback can be called with, so a lambda must name its
// parameter type (a generic `auto` lambda would fit several). The test flag is a real bool:
// a string literal never binds to it.
//
// Every route returns the host call's result; a failure is also an error line in the log. A route
// that must store a callback fails without calling the host when no receiver is loaded.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "game/channel/Channel.h"
#include "kit/host/HostBridge.h"

namespace engine {
class World;
}

namespace game {

using VideoCallback = std::function<void(bool)>;
using ChannelCallback = std::function<void(const ChannelObj&)>;
using PrivacyTextCallback = std::function<void(const std::string&)>;
using PathListCallback = std::function<void(const std::vector<std::string>&)>;

class ClientIdeSystem {
 public:
  ClientIdeSystem() = delete;

  static kit::HostCallResult Control(engine::World& world, const std::string& name,
                                     const PrivacyTextCallback& callback);
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const PathListCallback& callback);
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const ChannelCallback& callback);
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const std::string& parameter,
                                     const ChannelCallback& callback);
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const std::string& parameter,
                                     const VideoCallback& callback);
  template <std::same_as<bool> TestFlag>
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const std::string& parameter,
                                     TestFlag test, const VideoCallback& callback) {
    return SendCommand(world, testName(name, test), parameter, callback);
  }
  template <std::same_as<bool> TestFlag>
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const std::string& parameter,
                                     TestFlag test) {
    return SendCommand(world, testName(name, test), parameter, nullptr);
  }
  static kit::HostCallResult Control(engine::World& world, const std::string& name, const std::string& parameter);
  static kit::HostCallResult Control(engine::World& world, const std::string& name);
  template <std::same_as<bool> TestFlag>
  static kit::HostCallResult Control(engine::World& world, const std::string& name, TestFlag test) {
    return SendCommand(world, testName(name, test), "", nullptr);
  }

  // The general route; the callback is kept only for the two video commands.
  static kit::HostCallResult SendCommand(engine::World& world, const std::string& name, const std::string& parameter,
                                         const VideoCallback& callback);
  // Queues the callback behind the channel-info requests already waiting.
  static kit::HostCallResult SendChannelCommand(engine::World& world, const std::string& name,
                                                const std::string& parameter, const ChannelCallback& callback);
  static kit::HostCallResult SendPathCommand(engine::World& world, const std::string& name,
                                             const std::string& parameter, const PathListCallback& callback);
  // Always sends "" to the host.
  static kit::HostCallResult SendPrivacyTextCommand(engine::World& world, const std::string& name,
                                                    const PrivacyTextCallback& callback);
  // Calls the host method `name` with `parameter`.
  static kit::HostCallResult ClientCell(engine::World& world, const std::string& name, const std::string& parameter);

  // "Test" + name when the flag is set.
  static std::string testName(const std::string& name, bool test) { return test ? "Test" + name : name; }
};

}  // namespace game
