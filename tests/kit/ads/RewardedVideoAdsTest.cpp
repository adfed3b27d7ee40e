/*
 * Drives the rewarded video service through load, show, reward and close in a world without a
 * scene, and checks which listeners hear what and in which order. The fixture installs the service
 * with the settings of the test and registers a Recorder that turns callbacks into strings, so a
 * sequence can be compared as a list. Tests either step frames to let the delays pass or call the
 * emit methods, which raise an event at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "kit/ads/RewardedVideoAds.h"
#include "kit/ads/installAds.h"

using engine::World;
using kit::RewardedVideoAds;
using kit::RewardedVideoSettings;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes each callback as one string, with its argument, if it has one, after a colon.
struct Recorder : kit::RewardedVideoListener {
  std::vector<std::string> events;
  void onRewardedVideoLoaded() override { events.push_back("loaded"); }
  void onRewardedVideoFailed(std::string_view e) override { events.push_back("failed:" + std::string(e)); }
  void onRewardedVideoShown() override { events.push_back("shown"); }
  void onRewardGranted(std::string_view p) override { events.push_back("reward:" + std::string(p)); }
  void onRewardedVideoClosed() override { events.push_back("closed"); }
};

// A game-side listener living on a scene object.
class ListenerComponent : public engine::Behaviour, public kit::RewardedVideoListener {
 public:
  int loaded = 0;
  bool throws = false;
  void onRewardedVideoLoaded() override {
    // Counts before throwing, so a broken listener still shows that it was called.
    ++loaded;
    if (throws) throw std::runtime_error("listener broke");
  }
  void onRewardedVideoFailed(std::string_view) override {}
  void onRewardedVideoShown() override {}
  void onRewardGranted(std::string_view) override {}
};

class RewardedVideoAdsTest : public ::testing::Test {
 protected:
  RewardedVideoAds& install(RewardedVideoSettings s) {
    // The sink goes in first so that an error logged while installing is caught as well.
    world.log().addSink(log);
    auto& ads = installAds(world, s);
    ads.addListener(recorder);
    return ads;
  }
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  std::vector<std::string>& events() { return recorder->events; }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  // Declared last and so destroyed first, while the log and the recorder still exist.
  World world;
};

TEST_F(RewardedVideoAdsTest, ReportsALoadedVideoAfterTheDelay) {
  auto& ads = install({.loadDelay = 0.5f});
  // These 24 frames fall short of the 30 that make up the half second; the 12 below bring the
  // total to 36, past the delay.
  run(0.4f);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(ads.isReady());
  run(0.2f);
  EXPECT_EQ(events(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ads.isReady());
  // A video that is waiting is not loaded again: the count stays at one.
  run(2.0f);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(RewardedVideoAdsTest, ShowLeadsToShownThenRewardAndTheNextLoad) {
  auto& ads = install({.loadDelay = 0.5f});
  run(0.6f);
  events().clear();
  EXPECT_TRUE(ads.show("revive"));
  // "shown" is raised inside show() itself, before a frame is stepped; reward and close follow
  // with the next step.
  EXPECT_EQ(events(), std::vector<std::string>{"shown"});
  EXPECT_FALSE(ads.isReady());
  world.step(kFrame);
  EXPECT_EQ(events(), (std::vector<std::string>{"shown", "reward:revive", "closed"}));
  // 36 frames outlast the 30-frame delay of the next load, which nobody here asks for.
  run(0.6f);
  EXPECT_EQ(events().back(), "loaded");
}

TEST_F(RewardedVideoAdsTest, FailingShowGrantsNothing) {
  auto& ads = install({.loadDelay = 0.1f, .showSucceeds = false});
  run(0.2f);
  events().clear();
  ads.show("Cash");
  run(0.05f);
  ASSERT_EQ(events().size(), 1u);
  // rfind from position 0 is a prefix test; the rest of the message is left open.
  EXPECT_EQ(events()[0].rfind("failed:", 0), 0u);
}

TEST_F(RewardedVideoAdsTest, ShowWithoutAVideoFails) {
  auto& ads = install({.loadOnStart = false});
  // Five idle seconds must add no event, since the single failure checked below is the whole list.
  run(5.0f);
  EXPECT_FALSE(ads.show("Cash"));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], "failed:no rewarded video is loaded");
}

TEST_F(RewardedVideoAdsTest, FailedLoadIsReported) {
  auto& ads = install({.loadDelay = 0.2f, .loadSucceeds = false});
  run(0.3f);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].rfind("failed:", 0), 0u);
  EXPECT_FALSE(ads.isReady());
}

TEST_F(RewardedVideoAdsTest, TestsRaiseEventsDirectly) {
  auto& ads = install({.loadOnStart = false});
  ads.emitLoaded();
  ads.emitShown();
  ads.emitRewardGranted("revive");
  ads.emitFailed("network");
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded", "shown", "reward:revive", "failed:network"}));
}

TEST_F(RewardedVideoAdsTest, ComponentListenersEndWithTheirObject) {
  auto& ads = install({.loadOnStart = false});
  auto& go = world.createObject("listener");
  auto& l = go.addComponent<ListenerComponent>();
  ads.addListener(l);
  ads.emitLoaded();
  EXPECT_EQ(l.loaded, 1);
  world.destroy(go);
  // Once this step is over l refers to a destroyed component, so its count is read earlier.
  world.step(kFrame);
  ads.emitLoaded();  // must not touch the destroyed component
  EXPECT_EQ(events().size(), 2u);
  recorder.reset();  // a released listener is skipped too
  // Passes by not crashing; events() goes through recorder and cannot be called after the reset.
  ads.emitLoaded();
}

TEST_F(RewardedVideoAdsTest, AComponentThatIsNoListenerIsAnError) {
  auto& ads = install({.loadOnStart = false});
  auto& go = world.createObject("plain");
  auto& t = go.transform();
  // A Transform is a component without the listener interface, so this compiles but is answered at
  // run time with an error naming the object.
  ads.addListener(t);
  EXPECT_TRUE(log->containsError("'plain'"));
  ads.emitLoaded();
}

TEST_F(RewardedVideoAdsTest, OneEventCanBeHeardOnItsOwnAndInConnectionOrder) {
  auto& ads = install({.loadOnStart = false});
  std::vector<std::string> heard;
  engine::ScopedConnection rewards = ads.rewardGranted.connect([&](std::string_view p) { heard.push_back(std::string(p)); });
  ads.emitRewardGranted("cash");
  EXPECT_EQ(events(), (std::vector<std::string>{"reward:cash"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"cash"}));
  // The next reward must leave heard at its one entry.
  rewards.disconnect();
  ads.emitRewardGranted("revive");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RewardedVideoAdsTest, AComponentListenerThatThrowsIsAnErrorLineAndTheOthersStillHear) {
  auto& ads = install({.loadOnStart = false});
  auto& broken = world.createObject("broken listener").addComponent<ListenerComponent>();
  broken.throws = true;
  auto& fine = world.createObject("fine listener").addComponent<ListenerComponent>();
  // The throwing listener is registered ahead of the good one, so an exception that escaped would
  // keep the event from reaching the second.
  ads.addListener(broken);
  ads.addListener(fine);
  ads.emitLoaded();
  EXPECT_TRUE(log->containsError("broken listener"));
  EXPECT_TRUE(log->containsError("listener broke"));
  EXPECT_EQ(fine.loaded, 1);
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded"}));
}

}  // namespace
