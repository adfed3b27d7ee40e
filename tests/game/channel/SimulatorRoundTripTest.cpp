// The receiver against the desktop host simulator and the shipped host answers: what the
// simulator sends must be what the receiver reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "game/channel/ChannelViews.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/channel/JCLNaviteAdData.h"
#include "game/registerGameComponents.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"

using game::ClientIde;
using game::ClientIdeSystem;

namespace {

// Stands in for a native ad view. It keeps a copy of each payload, so a test can count the
// deliveries and read them after the steps are over.
class RecordingNativeView : public engine::Behaviour, public game::NativeAdView {
 public:
  void showNativeAD(const game::JCLNaviteAdData& data) override { received.push_back(data); }
  void onCallNativeClose() override {}
  std::vector<game::JCLNaviteAdData> received;
};

// Puts a host with its simulator and one receiver into a bare world. The video delay is zero, so
// answers are expected within a few steps instead of after a simulated viewing time.
class SimulatorRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    world.assets().setRoot(CITYDAYS_ASSET_DIR);
    kit::HostSettings settings;
    settings.simulator.videoDelay = 0.0f;
    settings.simulator.nativeAds = true;
    host = &kit::installHost(world, settings);
    // A fatal failure in SetUp makes GoogleTest skip the test body, which matters because a test
    // dereferences the simulator without checking it again.
    ASSERT_NE(host->simulator(), nullptr);
    // The object takes its name from the same settings the host was given, so the simulator's
    // messages and the receiver meet under one name.
    receiver = &world.createObject(settings.simulator.receiverObject).addComponent<game::ClientIdeMessage>();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  bool anyError() const {
    for (const auto& l : log->lines())
      if (l.level == engine::LogLevel::Error) return true;
    return false;
  }

  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  kit::HostSystem* host = nullptr;
  game::ClientIdeMessage* receiver = nullptr;
};

TEST_F(SimulatorRoundTrip, TheShippedChannelConfigurationIsReadWhole) {
  std::vector<game::ChannelObj> answers;
  // Each answer is appended rather than assigned, so the size check below also catches a second
  // answer. The vector is captured by reference and has to outlive the steps.
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo, [&](const game::ChannelObj& c) { answers.push_back(c); });
  steps(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].initChannel, game::Channel::test);
  EXPECT_EQ(answers[0].platform, game::Platform::Pc);
  EXPECT_FALSE(answers[0].mail.empty());
  EXPECT_FALSE(anyError());
}

TEST_F(SimulatorRoundTrip, VideoPrivacyTextAndNativeAdComeBack) {
  auto& view = world.createObject("NativeView").addComponent<RecordingNativeView>();
  std::vector<bool> videos;
  std::string text;
  // Comparing the whole vector with one true checks the result and the number of calls together.
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", true, [&](bool ok) { videos.push_back(ok); });
  ClientIdeSystem::Control(world, ClientIde::YsclVal, [&](const std::string& t) { text = t; });
  // This request carries no callback. Its answer is seen through the view created above.
  ClientIdeSystem::Control(world, ClientIde::Native, "101");
  steps(3);
  EXPECT_EQ(videos, (std::vector<bool>{true}));
  EXPECT_FALSE(text.empty());
  ASSERT_EQ(view.received.size(), 1u);
  ASSERT_FALSE(view.received[0].adList.empty());
  EXPECT_FALSE(view.received[0].adList[0].adId.empty());
  EXPECT_FALSE(anyError());
}

TEST_F(SimulatorRoundTrip, AFailedVideoAnswersFalse) {
  // The setting is changed after the host was installed and must still count for the next request.
  // A failed video has to answer with false, not stay silent.
  host->simulator()->settings().videoSucceeds = false;
  std::vector<bool> videos;
  ClientIdeSystem::Control(world, ClientIde::Video, "revive", true, [&](bool ok) { videos.push_back(ok); });
  steps(3);
  EXPECT_EQ(videos, (std::vector<bool>{false}));
}

// A scene names the receiver by its registered type; the copy in a later scene goes away and the
// host's messages still reach the first one.
TEST(SimulatorSceneTest, AReceiverFromSceneFilesSurvivesTheNextScene) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("citydays_channel_scenes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so both files are
  // completely written before a scene is loaded.
  for (const char* name : {"First", "Second"})
    std::ofstream(dir / (std::string(name) + ".json"))
        << R"({"objects": [{"name": "ClientIdeMessage", "components": [{"type": "ClientIdeMessage"}]}]})";

  engine::World world;
  auto log = std::make_shared<engine::CaptureSink>();
  world.log().addSink(log);
  world.assets().setRoot(CITYDAYS_ASSET_DIR);
  // The scene files name the component as text, so the types must be registered before the first
  // load.
  engine::registerEngineComponents(world.registry());
  game::registerGameComponents(world.registry());
  kit::HostSettings settings;
  settings.simulator.videoDelay = 0.0f;
  auto& host = kit::installHost(world, settings);
  auto& scenes = world.addSystem<engine::SceneManager>(world);

  ASSERT_TRUE(scenes.loadSceneFile(dir / "First.json"));
  world.step(1.0f / 60);
  game::ClientIdeMessage* first = game::ClientIdeMessage::Instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(scenes.loadSceneFile(dir / "Second.json"));
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  fs::remove_all(dir);

  EXPECT_EQ(game::ClientIdeMessage::Instance.get(), first);
  EXPECT_EQ(world.findObjectsOfType<game::ClientIdeMessage>().size(), 1u);
  EXPECT_EQ(log->count("销毁自身"), 1u);
  std::size_t ready = 0;
  // One onReady among the recorded commands shows that the second copy did not announce itself to
  // the host before it went away.
  for (const auto& c : host.simulator()->commands()) ready += c.method == "onReady" ? 1 : 0;
  EXPECT_EQ(ready, 1u);

  bool watched = false;
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool ok) { watched = ok; });
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  EXPECT_TRUE(watched);
}

}  // namespace
