/*
 * Checks that kit::WalkCycle plays a walking clip while its object moves, matches the pace to the
 * ground speed and lets go of the limbs at rest. The fixture builds a one-legged walker with a
 * looping swing clip. walk() shifts the walker and steps the world frame by frame, so the cycle
 * has only the change of position to judge speed by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ControllerFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "kit/controller/WalkCycle.h"

using controller_test::kFrame;

namespace {

// A walker with one leg on a hip joint and a clip that swings it: rest at 0, 30 degrees forward
// a quarter in, back through rest, 30 back at three quarters.
class WalkCycleTest : public controller_test::ControllerTest {
 protected:
  WalkCycleTest() {
    // The curve's path "LegL" is resolved below the walker, so the leg must be its child.
    leg.transform().setParent(&walker.transform(), false);
    auto swing = std::make_shared<engine::AnimationClip>("walk", 0.8f, engine::WrapMode::Loop);
    engine::AnimationCurve curve;
    curve.path = "LegL";
    curve.property = "localEulerAngles.x";
    curve.keys = {{0.0f, 0.0f}, {0.2f, 30.0f}, {0.4f, 0.0f}, {0.6f, -30.0f}, {0.8f, 0.0f}};
    swing->addCurve(curve);
    animation = &walker.addComponent<engine::Animation>();
    // With automatic play off, only the cycle can start the clip.
    animation->playOnStart = false;
    animation->addClip(swing);
    cycle = &walker.addComponent<kit::WalkCycle>();
    cycle->clip = "walk";
    // The ground speed at which the clip runs at its own rate: walking at 2 plays it at 2 / 1 =
    // twice the speed.
    cycle->strideSpeed = 1.0f;
  }
  float swing() const { return leg.transform().localEulerAngles().x; }
  void walk(float speed, float seconds) {
    // Adding a half rounds to the nearest frame; a quotient just under a whole number would
    // otherwise lose one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      walker.transform().translate({0, 0, speed * kFrame});
      world.step(kFrame);
    }
  }

  engine::GameObject& walker = world.createObject("Walker");
  engine::GameObject& leg = world.createObject("LegL");
  engine::Animation* animation = nullptr;
  kit::WalkCycle* cycle = nullptr;
};

TEST_F(WalkCycleTest, MovingSwingsTheLimbsAndAQuarterSecondLaterTheyAreElsewhere) {
  walk(1.0f, 0.5f);
  EXPECT_TRUE(cycle->walking());
  const float before = swing();
  walk(1.0f, 0.25f);
  EXPECT_GT(std::fabs(swing() - before), 10.0f);
  EXPECT_NEAR(cycle->groundSpeed(), 1.0f, 0.05f);
}

TEST_F(WalkCycleTest, ThePaceFollowsTheSpeed) {
  walk(2.0f, 0.5f);
  EXPECT_NEAR(animation->findState("walk")->speed(), 2.0f, 0.1f);
  walk(0.5f, 0.5f);
  EXPECT_NEAR(animation->findState("walk")->speed(), 0.5f, 0.05f);
}

TEST_F(WalkCycleTest, StandingStillPutsTheRestPoseBackAndLeavesTheLimbsToOthers) {
  walk(1.0f, 0.3f);
  walk(0.0f, 0.5f);
  EXPECT_FALSE(cycle->walking());
  EXPECT_FALSE(animation->isPlaying("walk"));
  EXPECT_NEAR(swing(), 0.0f, 1e-3f);
  // Something else poses the leg while he stands: the cycle does not undo it.
  leg.transform().setLocalEulerAngles({-80, 0, 0});
  walk(0.0f, 0.5f);
  // An angle of -80 may read back as 280. Adding 360 and taking the remainder gives 280 for both.
  EXPECT_NEAR(std::fmod(swing() + 360.0f, 360.0f), 280.0f, 1e-3f);
}

TEST_F(WalkCycleTest, WithoutAnAnimationItSaysSo) {
  auto& lonely = world.createObject("Lonely");
  lonely.addComponent<kit::WalkCycle>();
  EXPECT_TRUE(log->containsError("WalkCycle on 'Lonely': there is no Animation to play"));
  world.step(kFrame);
}

}  // namespace
