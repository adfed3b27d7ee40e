/*
 * Lets channel tests see what game code sends to the host and feed messages back. SetUp connects
 * the log, then installs a HostSystem around a RecordingHost, whose list of commands sent and
 * sentMethod search. A receiver is made separately with makeReceiver, so a test can choose when it
 * comes to life.
 */
#pragma once
// A world with a recording host in place of the real one, and a log that keeps every line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/channel/ClientIdeMessage.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"

namespace channel_test {

// Records every command; methods listed in `missing` fail as a host without them would.
class RecordingHost : public kit::HostBridge {
 public:
  // The command is recorded and onCall runs before the check for a missing method, so failed calls
  // show up in `calls` too. An empty result means success.
  kit::HostCallResult call(std::string_view method, std::string_view argument) override {
    calls.push_back({std::string(method), std::string(argument)});
    if (onCall) onCall(std::string(method), std::string(argument));
    if (missing.count(std::string(method))) return {"the host activity has no method '" + std::string(method) + "'"};
    return {};
  }
  std::string_view kind() const override { return "recording"; }

  std::vector<kit::HostCommand> calls;
  std::set<std::string> missing;
  std::function<void(const std::string&, const std::string&)> onCall;
};

class ChannelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    auto bridge = std::make_unique<RecordingHost>();
    // The raw pointer is taken before the move hands the host over to the system, after which
    // `bridge` is empty.
    host = bridge.get();
    hostSystem = &world.addSystem<kit::HostSystem>(world, std::move(bridge), std::make_shared<kit::HostMessageQueue>());
  }

  // Outside a batch the component's creation call runs before this returns, so a first receiver
  // has by then sent "onReady".
  game::ClientIdeMessage& makeReceiver(const std::string& objectName = "ClientIdeMessage") {
    return world.createObject(objectName).addComponent<game::ClientIdeMessage>();
  }

  bool sent(const std::string& method, const std::string& argument) const {
    for (const auto& c : host->calls)
      if (c.method == method && c.argument == argument) return true;
    return false;
  }
  bool sentMethod(const std::string& method) const {
    for (const auto& c : host->calls)
      if (c.method == method) return true;
    return false;
  }

  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  RecordingHost* host = nullptr;
  kit::HostSystem* hostSystem = nullptr;
};

}  // namespace channel_test
