/*
 * Runs tweens inside a stepped World and checks the values they write, when their callbacks fire
 * and how they end. The fixture installs the tween system first, since a tween started without one
 * gives just an error line and an inert handle. From then on world.step drives everything: a
 * started tween moves its object frame by frame, lands on the target, calls back once and leaves
 * the active count. Destroying the object or killing the handle ends it early, with no callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/installUi.h"
#include "kit/tween/Tween.h"
#include "kit/tween/TweenSystem.h"
#include "kit/tween/installTween.h"

using engine::World;
using kit::Ease;
using kit::Tween;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink goes in before the tween system, so anything logged during installation is captured
    // too.
    world.log().addSink(log);
    system = &kit::installTween(world);
  }
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  World world;
  kit::TweenSystem* system = nullptr;
};

TEST_F(TweenTest, ThreeSecondEaseOutLandsExactlyOnTargetAndCallsBackOnce) {
  auto& hand = world.createObject("hand");
  // A start away from zero shows that the tween interpolates from the current position, not from
  // the origin.
  hand.transform().setPosition({1, 1, 1});
  const glm::vec3 target{3.25f, -4.5f, 7.125f};
  int calls = 0;
  Tween::move(hand, target, 3.0f).onComplete([&] { ++calls; });
  run(1.5f);
  // Exponential ease-out covers 1 - 2^-5 of the way by half time.
  const float covered = 1.0f - 1.0f / 32.0f;
  EXPECT_NEAR(hand.transform().position().x, 1.0f + (target.x - 1.0f) * covered, 1e-2f);
  // 2.9 s in, just short of the end: the callback must not come early. The next 0.2 s crosses 3 s,
  // and the extra second after that would expose a repeated call.
  run(1.4f);
  EXPECT_EQ(calls, 0);
  run(0.2f);
  EXPECT_EQ(calls, 1);
  // Exact comparison: rounding left over from interpolation would fail here.
  EXPECT_EQ(hand.transform().position(), target);
  run(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(system->activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedObjectEndsTheTweenWithoutCallback) {
  auto& go = world.createObject("doomed");
  int calls = 0;
  auto handle = Tween::move(go, {10, 0, 0}, 1.0f).onComplete([&] { ++calls; });
  run(0.5f);
  EXPECT_TRUE(handle.isActive());
  world.destroy(go);
  run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle.isActive());
  EXPECT_EQ(system->activeCount(), 0u);
  // Losing the object is a normal ending, so not even a warning may be logged.
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(TweenTest, MoveLocalXLinearKeepsYAndZ) {
  auto& parent = world.createObject("strip parent");
  // The offset parent tells local from world x: a tween writing world x would leave the strip at
  // local -1070 instead of -970.
  parent.transform().setPosition({100, 50, 0});
  auto& strip = world.createObject("strip", &parent);
  strip.transform().setLocalPosition({0, 7, 3});
  int calls = 0;
  Tween::moveLocalX(strip, -970.0f, 0.5f, Ease::Linear).onComplete([&] { ++calls; });
  run(0.25f);
  // One frame covers about 32 units here, so a tolerance of 1 catches a tween that is a single
  // frame off.
  EXPECT_NEAR(strip.transform().localPosition().x, -485.0f, 1.0f);
  EXPECT_EQ(strip.transform().localPosition().y, 7.0f);
  EXPECT_EQ(strip.transform().localPosition().z, 3.0f);
  run(0.3f);
  EXPECT_EQ(strip.transform().localPosition(), glm::vec3(-970, 7, 3));
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RunsInScaledTime) {
  auto& go = world.createObject("slow");
  world.time().setTimeScale(0.5f);
  Tween::move(go, {10, 0, 0}, 1.0f, Ease::Linear);
  run(1.0f);
  // One second at half scale is half the tween, so 5 of 10 units. A frame moves 0.083, so the
  // tolerance allows one frame of slack.
  EXPECT_NEAR(go.transform().position().x, 5.0f, 0.1f);
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  auto& go = world.createObject("hand");
  int legs = 0;
  // The callback starts another tween while the finished one is being completed, so the system
  // must cope with additions at that moment. The second leg begins at (1, 0, 0), and 1.2 s leaves
  // 0.2 s to spare for both.
  Tween::move(go, {1, 0, 0}, 0.5f).onComplete([&] {
    ++legs;
    Tween::move(go, {1, 2, 0}, 0.5f, Ease::Linear).onComplete([&] { ++legs; });
  });
  run(1.2f);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(go.transform().position(), glm::vec3(1, 2, 0));
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsWithoutCallback) {
  auto& go = world.createObject("k");
  int calls = 0;
  auto h = Tween::move(go, {10, 0, 0}, 1.0f, Ease::Linear).onComplete([&] { ++calls; });
  run(0.5f);
  h.kill();
  const glm::vec3 at = go.transform().position();
  run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(go.transform().position(), at);
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheNextFrameAndBadDurationIsAnError) {
  auto& go = world.createObject("z");
  int calls = 0;
  Tween::move(go, {0, 3, 0}, 0.0f).onComplete([&] { ++calls; });
  // NaN fails every ordered comparison, so a plain "less than zero" test would let it through. The
  // error is logged by the call itself, before any frame runs, yet the tween still completes and
  // calls back like one of zero duration, hence two calls.
  Tween::move(go, {0, 3, 0}, std::nanf("")).onComplete([&] { ++calls; });
  EXPECT_TRUE(log->containsError("invalid duration"));
  run(2 * kFrame);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(go.transform().position(), glm::vec3(0, 3, 0));
}

// Starts a tween from its first every-frame call, as game code does.
class Starter : public engine::Behaviour {
 public:
  bool started = false;
  void update() override {
    // Without this guard each frame would start another tween from wherever the object had got to.
    if (started) return;
    started = true;
    Tween::move(gameObject(), {6, 0, 0}, 1.0f, Ease::Linear);
  }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameMovesFromTheNextOne) {
  auto& go = world.createObject("starter");
  go.addComponent<Starter>();
  world.step(kFrame);
  // The tween exists by now but has not moved anything; the second step gives it one frame, 6 / 60
  // = 0.1.
  EXPECT_EQ(go.transform().position(), glm::vec3(0, 0, 0));
  world.step(kFrame);
  EXPECT_NEAR(go.transform().position().x, 6.0f * kFrame, 1e-4f);
}

TEST(TweenWithoutSystem, IsAnErrorLineAndAnInertHandle) {
  // A bare World instead of the fixture, whose SetUp would install the system.
  World world;
  auto log = std::make_shared<engine::CaptureSink>();
  world.log().addSink(log);
  auto& go = world.createObject("x");
  auto h = Tween::move(go, {1, 0, 0}, 1.0f);
  EXPECT_FALSE(h.isActive());
  h.onComplete([] {}).kill();  // harmless
  EXPECT_TRUE(log->containsError("no TweenSystem"));
}

// A strip on a canvas slid by its local x, as the day selection does: it lands where the tween
// put it, the canvas needs no layout for it, and it keeps its place against its anchor when the
// screen changes afterwards.
TEST_F(TweenTest, AUiElementSlidByItsLocalXStaysWhereTheTweenLeftIt) {
  engine::installUi(world);
  world.app().setScreenSize({1000, 500});
  auto& canvasObject = world.createObject("Canvas");
  canvasObject.addComponent<engine::RectTransform>();
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvasObject.addComponent<engine::CanvasScaler>().setUiScaleMode(engine::CanvasScaler::ScaleMode::FixedPixelSize);
  auto& strip = world.createObject("Strip", &canvasObject);
  auto& rect = strip.addComponent<engine::RectTransform>();
  rect.setSizeOffset({300, 100});
  // Lets the canvas settle before its layout count is read; otherwise the first layout would be
  // counted against the tween.
  run(0.1f);
  const auto layouts = canvas.timesLaidOut();
  Tween::moveLocalX(strip, -200.0f, 0.5f, Ease::Linear);
  run(0.6f);
  EXPECT_EQ(canvas.timesLaidOut(), layouts);
  // The anchor is the screen's centre, (500, 250), and the slide takes 200 off x.
  EXPECT_EQ(strip.transform().position(), glm::vec3(300, 250, 0));
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-200, 0));
  world.app().setScreenSize({1200, 500});
  run(kFrame);
  // The centre moves to x = 600 and the -200 offset holds, giving 400. Had the tween changed the
  // world position alone, this new layout would have put the strip back at the centre.
  EXPECT_EQ(strip.transform().position(), glm::vec3(400, 250, 0));
}

}  // namespace
