/*
 * Checks the free functions that move a character: settling on the ground, deriving the body from
 * a capsule, probing for ground and sliding along walls. The settling cases are pure arithmetic
 * and run from a table without a world. The others place boxes in a physics world and call the
 * functions directly, without stepping it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ControllerFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/controller/CharacterMotor.h"
#include "tests/TestNames.h"

namespace {

struct SettleCase {
  // Serves both as the failure message and, through fromText, as the test's name, so it has to
  // differ between cases.
  const char* what;
  std::optional<float> ground;
  float feetY;
  float velocity;
  float expectY;
  bool expectGrounded;
};

class SettleOnGround : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleOnGround, FollowsTheGround) {
  const SettleCase& c = GetParam();
  kit::VerticalState state;
  state.velocity = c.velocity;
  // The step is 0.1 s, gravity 10 and the snap distance 0.3, so a ground 0.2 below or 0.25 above
  // the feet is taken at once. In the fast fall the speed becomes -21, which would carry the feet
  // from 0.5 to -1.6; they stop at 0 instead.
  const float y = kit::settleOnGround(c.ground, c.feetY, 0.1f, 10.0f, 0.3f, state);
  EXPECT_NEAR(y, c.expectY, 1e-4f) << c.what;
  EXPECT_EQ(state.grounded, c.expectGrounded) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettleOnGround,
    ::testing::Values(SettleCase{"nothing below keeps the height", std::nullopt, 5.0f, -3.0f, 5.0f, false},
                      SettleCase{"just above snaps down", 0.0f, 0.2f, 0.0f, 0.0f, true},
                      SettleCase{"a step up is climbed", 0.25f, 0.0f, 0.0f, 0.25f, true},
                      // one frame of gravity: v = -1, y = 2 - 0.1
                      SettleCase{"high above falls", 0.0f, 2.0f, 0.0f, 1.9f, false},
                      SettleCase{"a fast fall lands, not tunnels", 0.0f, 0.5f, -20.0f, 0.0f, true}),
    ([](const auto& info) { return testnames::fromText(info.param.what); }));

class CharacterMotorTest : public controller_test::ControllerTest {};

TEST_F(CharacterMotorTest, BodyFollowsTheCapsuleAndTheObjectScale) {
  auto& go = world.createObject("walker");
  go.transform().setLocalScale({2, 2, 2});
  auto& capsule = go.addComponent<engine::CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 2.0f;
  capsule.center = {0, 1, 0};
  const kit::CharacterBody body = kit::bodyOf(&capsule, go.transform());
  EXPECT_FLOAT_EQ(body.radius, 1.0f);
  EXPECT_FLOAT_EQ(body.height, 4.0f);
}

TEST_F(CharacterMotorTest, GroundHeightIsTheTopOfWhatLiesBelow) {
  box("step", {0, 0.5f, 0}, {4, 1, 4});
  auto& go = world.createObject("walker");
  const kit::CharacterBody body;
  auto top = kit::groundHeight(physics, go, body, {0, 3, 0});
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(*top, 1.0f, 1e-3f);
  // No floor is built in this test and the step ends at x = 2, so at x = 20 there is nothing
  // below.
  EXPECT_FALSE(kit::groundHeight(physics, go, body, {20, 3, 0}).has_value());
}

TEST_F(CharacterMotorTest, AMoveIntoACornerStopsAtBothWalls) {
  box("north", {0, 1, 3}, {10, 2, 0.5f});
  box("east", {3, 1, 0}, {0.5f, 2, 10});
  auto& go = world.createObject("walker");
  const kit::CharacterBody body;
  const auto result = kit::slideMove(physics, go, body, {0, 0, 0}, {10, 0, 10});
  EXPECT_TRUE(result.blocked);
  // The wall's near face is at 3 - 0.25 = 2.75, and the body's radius of 0.4 keeps its centre at
  // or before 2.35. The lower bounds further down rule out stopping far too early.
  EXPECT_LT(result.position.x, 2.75f - 0.4f + 1e-3f);
  EXPECT_LT(result.position.z, 2.75f - 0.4f + 1e-3f);
  EXPECT_GT(result.position.x, 2.0f);
  EXPECT_GT(result.position.z, 2.0f);
}

TEST_F(CharacterMotorTest, AStartInsideAWallIsPushedOut) {
  box("wall", {0, 1, 0.3f}, {10, 2, 0.5f});  // z in 0.05..0.55, the capsule overlaps it
  auto& go = world.createObject("walker");
  const kit::CharacterBody body;
  // With no movement asked for, a change of position can come only from resolving the overlap.
  // Either side of the wall is accepted: z near -0.35 or 0.95.
  const auto result = kit::slideMove(physics, go, body, {0, 0, 0}, {0, 0, 0});
  const bool clear = result.position.z <= 0.05f - 0.4f + 1e-2f || result.position.z >= 0.55f + 0.4f - 1e-2f;
  EXPECT_TRUE(clear) << result.position.z;
}

}  // namespace
