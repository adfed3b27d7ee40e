/*
 * Runs the desktop host simulator inside a whole engine world and checks what it sends back. A
 * test installs the host with adjusted settings, issues commands through call(), then steps the
 * world in fixed frames of 1/60 s, because answers are delivered by frames and not by the call
 * itself. They arrive as messages on a TestReceiver, whose object carries the name the host
 * addresses, and got() picks them out by method. Panels, the log and the application show the
 * effects that send no message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/TextCatalog.h"
#include "kit/host/HostList.h"
#include "kit/host/HostPanel.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"
#include "tests/kit/host/TestReceiver.h"

using hosttest::TestReceiver;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HostSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    world.assets().setRoot(CITYDAYS_ASSET_DIR);
    receiver = &world.createObject("ClientIdeMessage").addComponent<TestReceiver>();
  }
  // The adjustment runs before the host is installed, so settings that are read during
  // installation, such as the script file, already hold the test's values.
  kit::HostSystem& install(const std::function<void(kit::HostSimulatorSettings&)>& adjust = {}) {
    kit::HostSettings settings;
    if (adjust) adjust(settings.simulator);
    host = &kit::installHost(world, settings);
    return *host;
  }
  void run(float seconds) {
    // Rounding keeps a whole number of frames when the float division lands just beside it: 0.9 s
    // is 54 frames, where truncating 53.99 would give 53.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // What the receiver got for `method`.
  std::vector<std::string> got(const std::string& method) const {
    std::vector<std::string> out;
    // Entries read "method:text". Searching at position 0 with the colon included keeps a longer
    // method name with the same beginning out, and "callMsg:watched" gives "watched".
    for (const auto& r : receiver->received)
      if (r.rfind(method + ":", 0) == 0) out.push_back(r.substr(method.size() + 1));
    return out;
  }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
  // Null until the test calls install().
  kit::HostSystem* host = nullptr;
  TestReceiver* receiver = nullptr;
};

TEST_F(HostSimulatorTest, AnswersAVideoRequestExactlyOnceAfterTheDelay) {
  install();
  world.step(kFrame);
  ASSERT_TRUE(host->call("TestADShowVideo", "revive").ok());
  // With the default delay nothing has come after 54 frames, and the 12 frames below bring the
  // answer, so this test holds that default between 0.9 and 1.1 s.
  run(0.9f);
  EXPECT_TRUE(got("callMsg").empty());
  run(0.2f);
  ASSERT_EQ(got("callMsg").size(), 1u);
  EXPECT_FALSE(got("callMsg")[0].empty());  // an empty text would not count as success
  // Long enough for a repeated answer to show up.
  run(3.0f);
  EXPECT_EQ(got("callMsg").size(), 1u);
  EXPECT_TRUE(got("callFail").empty());
}

TEST_F(HostSimulatorTest, VideoFailureSettingAnswersWithFailureOnce) {
  install([](auto& s) {
    s.videoSucceeds = false;
    s.videoDelay = 0.5f;
  });
  world.step(kFrame);
  (void)host->call("ADShowVideo", "Cash");
  (void)host->call("TestADShowVideo", "revive");
  run(1.0f);
  // Two commands were sent, so one failure for each gives two.
  EXPECT_EQ(got("callFail").size(), 2u);
  EXPECT_TRUE(got("callMsg").empty());
}

// A phone shows the video itself: the desktop shows a card that counts the video's seconds down
// in real time, which nobody can close, and it pays when the card goes.
TEST_F(HostSimulatorTest, AWatchedVideoIsACountdownCardUntilItPays) {
  auto& texts = world.addSystem<engine::TextCatalog>(world);
  // With a bare placeholder as the text, the card's body is just the number, whatever the real
  // wording is.
  texts.add("zh", "host.video_playing", "{0}");
  install([](auto& s) { s.videoDelay = 2.0f; });
  world.step(kFrame);
  (void)host->call("ADShowVideo", "Cash");
  kit::HostPanel& card = host->simulator()->panel();
  EXPECT_TRUE(card.shown());
  EXPECT_FALSE(card.closable());
  EXPECT_EQ(card.body(), "2");
  run(1.5f);
  EXPECT_TRUE(card.shown());
  // Half a second is left of the two, and it still reads as 1 and not 0.
  EXPECT_EQ(card.body(), "1") << "the seconds count down";
  EXPECT_TRUE(got("callMsg").empty());
  // Brings the total to 2.1 s, just past the delay.
  run(0.6f);
  EXPECT_FALSE(card.shown());
  EXPECT_EQ(got("callMsg").size(), 1u);
}

TEST_F(HostSimulatorTest, AVideoThatFailsShowsNoCard) {
  install([](auto& s) { s.videoSucceeds = false; });
  world.step(kFrame);
  (void)host->call("ADShowVideo", "Cash");
  EXPECT_FALSE(host->simulator()->panel().shown());
}

// The pages a phone's host opens itself: the simulator shows each on a page the player closes.
TEST_F(HostSimulatorTest, ThePrivacyPageShowsThePolicyAndTheMoreGamesPageIsNamed) {
  install();
  world.step(kFrame);
  (void)host->call("YinSiZhengCe", "");
  kit::HostPanel& page = host->simulator()->panel();
  ASSERT_TRUE(page.shown());
  EXPECT_TRUE(page.closable());
  // Binary mode keeps line ends as they are, so the comparison is byte for byte.
  std::ifstream in(std::filesystem::path(CITYDAYS_ASSET_DIR) / "host/privacy.txt", std::ios::binary);
  const std::string policy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(page.body(), policy);
  // Closed here so that the panel being shown again below can be credited to the second command.
  page.close();
  EXPECT_FALSE(page.shown());

  (void)host->call("ADShowMoreExciting", "");
  EXPECT_TRUE(page.shown());
  EXPECT_NE(page.title(), "");
  EXPECT_TRUE(got("callMsg").empty() && got("callFail").empty()) << "nothing is answered for a page";
}

TEST_F(HostSimulatorTest, APageOpenedByAddressIsShownAndGoneWithTheSimulator) {
  install();
  world.step(kFrame);
  // This goes through the application and not through a host command, yet the simulator's panel
  // must still appear.
  world.app().openUrl("market://details?id=com.example");
  EXPECT_TRUE(host->simulator()->panel().shown());
  // A cast to a reference throws if the world runs on another kind of application, which fails the
  // test.
  auto& recorded = dynamic_cast<engine::RecordingApplication&>(world.app());
  EXPECT_EQ(recorded.openedUrls.back(), "market://details?id=com.example") << "and the platform opens it too";
}

TEST_F(HostSimulatorTest, LogsEveryCommand) {
  install();
  (void)host->call("ADShowTost", "已清除数据，即将退出游戏！");
  (void)host->call("ADShowMoreExciting", "");
  // The log line has the form method("argument"), and an empty argument keeps its quotes.
  EXPECT_TRUE(log->containsInfo("ADShowTost(\"已清除数据，即将退出游戏！\")"));
  EXPECT_TRUE(log->containsInfo("ADShowMoreExciting(\"\")"));
  EXPECT_EQ(host->simulator()->commands().size(), 2u);
}

TEST_F(HostSimulatorTest, ChannelInfoComesFromTheAssets) {
  install();
  (void)host->call("onChannelInfo", "");
  EXPECT_TRUE(got("callChannel").empty());  // later, never inside the call
  world.step(kFrame);
  ASSERT_EQ(got("callChannel").size(), 1u);
  // Text that is not JSON makes parse throw, which also fails the test.
  const auto j = nlohmann::json::parse(got("callChannel")[0]);
  for (const char* key : {"channelName", "mail", "moreGames", "ysclBtn", "showMail", "showAdIcon", "showExit",
                          "showLogout", "platform"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_TRUE(j["moreGames"].is_boolean());
  EXPECT_TRUE(j["channelName"].is_string());
}

TEST_F(HostSimulatorTest, PrivacyTextAndPathListComeFromTheAssets) {
  install();
  (void)host->call("YinSiZhengCeVal", "");
  (void)host->call("onAbPath", "");
  world.step(kFrame);
  ASSERT_EQ(got("callYSVal").size(), 1u);
  EXPECT_NE(got("callYSVal")[0].find("隐私政策"), std::string::npos);
  ASSERT_EQ(got("callAbPath").size(), 1u);
  EXPECT_TRUE(kit::decodeHostList(got("callAbPath")[0]).has_value());
}

TEST_F(HostSimulatorTest, MissingAssetIsAnErrorLineAndStillOneAnswer) {
  install([](auto& s) { s.channelFile = "host/none.json"; });
  (void)host->call("onChannelInfo", "");
  world.step(kFrame);
  EXPECT_TRUE(log->containsError("host/none.json"));
  // One entry with an empty text, not an empty list: the answer came, but had nothing to carry.
  EXPECT_EQ(got("callChannel"), std::vector<std::string>{""});
}

TEST_F(HostSimulatorTest, QuitRunsTheExitFlow) {
  install();
  // Checked first, so the request seen below must come from the command.
  EXPECT_FALSE(world.app().quitRequested());
  (void)host->call("ADShowQuit", "");
  EXPECT_TRUE(world.app().quitRequested());
}

TEST_F(HostSimulatorTest, NativeAdsOnlyWhenEnabled) {
  install();
  (void)host->call("ADShowNative", "101");
  world.step(kFrame);
  EXPECT_TRUE(got("callNaviteData").empty());
  // Changed on the running simulator, so the setting has to be looked up when a command comes in
  // and not fixed at installation.
  host->simulator()->settings().nativeAds = true;
  (void)host->call("ADShowNative", "101");
  (void)host->call("ADShowNative", "../../etc");  // never leaves the host folder
  world.step(kFrame);
  // The call made while ads were off adds nothing, and both later calls are answered, the one with
  // the path included.
  ASSERT_EQ(got("callNaviteData").size(), 2u);
  const auto j = nlohmann::json::parse(got("callNaviteData")[0]);
  EXPECT_EQ(j["code"], 200);
  ASSERT_TRUE(j["adList"].is_array());
  EXPECT_TRUE(j["adList"][0]["adId"].is_string());
  EXPECT_TRUE(j["config"].is_object());
  EXPECT_TRUE(j["icon"].is_object());
}

TEST_F(HostSimulatorTest, ScriptReplayKeepsItsTiming) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "kit_host_session.txt";
  {
    // The inner block closes the stream, so the text is on disk before install() reads the file.
    std::ofstream out(file);
    // A line holds the time in seconds, the object, the method and then the text, which may
    // contain spaces or be empty. No object called Missing exists.
    out << "0 ClientIdeMessage callChannel \n"
           "0.5 ClientIdeMessage callMsg watched to the end\n"
           "1 ClientIdeMessage hideNavite\n"
           "1 Missing callMsg x\n";
  }
  install([&](auto& s) { s.scriptFile = file.string(); });
  world.step(kFrame);
  EXPECT_EQ(receiver->received, std::vector<std::string>{"callChannel:"});
  // The first step is time 0, so 0.5 s falls 30 frames later: 29 are run here, with nothing new
  // expected, and the single step below is the thirtieth.
  run(0.5f - kFrame);
  EXPECT_EQ(receiver->received.size(), 1u);
  world.step(kFrame);
  EXPECT_EQ(receiver->received.back(), "callMsg:watched to the end");
  run(0.5f - kFrame);
  EXPECT_EQ(receiver->received.size(), 2u);
  world.step(kFrame);
  EXPECT_EQ(receiver->received.back(), "hideNavite:");
  // Shares its time with the line before it; an unknown object costs an error line, and the entry
  // is still used up, as the pending count shows.
  EXPECT_TRUE(log->containsError("'callMsg' for object 'Missing'"));
  EXPECT_EQ(host->simulator()->pendingCount(), 0u);
  std::filesystem::remove(file);
}

TEST_F(HostSimulatorTest, MissingScriptIsAnErrorLine) {
  install([](auto& s) { s.scriptFile = "host/no_such_script.txt"; });
  // No frame has run, so the script is opened during installation.
  EXPECT_TRUE(log->containsError("host/no_such_script.txt"));
}

}  // namespace
