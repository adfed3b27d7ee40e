// Walkers on patrol among others: they keep a gap behind someone slower going their way and pass
// anyone else at a side, so they never walk pressed against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "kit/controller/AiController.h"
#include "tests/TestNames.h"

using controller_test::kFrame;
using kit::AiController;

namespace {

// Two walkers touch when their centres are 2 * kRadius = 0.7 m apart; the distance checks below
// build on this.
constexpr float kRadius = 0.35f;  // the AI's own capsule

class GivingWayTest : public controller_test::ControllerTest {
 protected:
  GivingWayTest() { floor(); }

  // A walker at `at` walking to `to` and back, to and fro.
  AiController& walker(const std::string& name, const glm::vec3& at, const glm::vec3& to, float speed) {
    auto& go = world.createObject(name);
    go.transform().setPosition(at);
    // Facing the goal from the start keeps an initial turn out of the measured path.
    go.transform().lookAt(to);
    auto& ai = go.addComponent<AiController>();
    // The goal comes first and the starting place second, so the walker sets out at once and later
    // returns to where it began.
    for (const glm::vec3& p : {to, at}) {
      auto& w = world.createObject(name + "Waypoint");
      w.transform().setPosition(p);
      ai.waypoints.push_back(&w.transform());
    }
    ai.patrolSpeed = speed;
    return ai;
  }
  // Someone standing: a body with a capsule, moved by nobody.
  engine::GameObject& bystander(const glm::vec3& at) {
    auto& go = world.createObject("Bystander");
    go.transform().setPosition(at);
    // The moving body makes it count as part of the crowd, and the capsule gives it a solid
    // outline. The centre at 0.9, half the height, puts its feet at the object's position.
    go.addComponent<engine::MovingBody>();
    auto& capsule = go.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
    return go;
  }
  // Leaves out height, so distances compare directly with sums of capsule radii.
  static float flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(GivingWayTest, BehindASlowerWalkerItKeepsTheGapAndItsPace) {
  // Both head for a point 60 m away, so neither turns round during the 20 s. Without a gap the
  // faster one would make up the 4 m between them in about 8 s, which leaves plenty of time to see
  // it settle behind.
  AiController& slow = walker("Slow", {0, 0, 0}, {60, 0, 0}, 0.5f);
  AiController& fast = walker("Fast", {-4, 0, 0}, {60, 0, 0}, 1.0f);
  float closest = 100.0f;
  for (int i = 0; i < 20 * 60; ++i) {
    world.step(kFrame);
    closest = std::min(closest, flat(slow.transform().position(), fast.transform().position()));
  }
  // The radii add up to 0.7 m; a fifth of the gap is allowed for the moment of slowing down. The
  // check further down bounds the distance from above, so stopping far behind fails as well.
  EXPECT_GT(closest, 2 * kRadius + 0.8f * fast.followGap) << "it walked pressed against the slower one";
  EXPECT_LT(fast.transform().position().x, slow.transform().position().x) << "it never pushed past";
  EXPECT_NEAR(fast.velocity().x, 0.5f, 0.05f) << "it walks at the pace of the one ahead";
  EXPECT_LT(flat(slow.transform().position(), fast.transform().position()), 2 * kRadius + fast.followGap + 0.3f)
      << "it closed up to the gap";
  // Giving way is normal behaviour and must not write to the log.
  EXPECT_TRUE(log->lines().empty());
}

struct PassCase {
  const char* what;
  float otherSpeed;  // along -x towards the walker; 0 stands still
  // When false, a bystander with a 0.4 m capsule is used and otherSpeed is ignored.
  bool otherIsWalker;
};

// Adds the parameter to the shared fixture through the interface class, since that fixture is a
// plain, unparameterised one.
class Passing : public GivingWayTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Passing, ItPassesAtASideWithoutTouchingAndGoesBackToItsWay) {
  const PassCase& c = GetParam();
  AiController& ai = walker("Walker", {0, 0, 0}, {20, 0, 0}, 0.6f);
  engine::GameObject* other = nullptr;
  // The other walker's goal lies beyond the first walker's start, so it does not turn back while
  // they pass. At 0.6 m/s each they meet near x = 5 after about 8 s.
  if (c.otherIsWalker) other = &walker("Other", {10, 0, 0}, {-20, 0, 0}, c.otherSpeed).gameObject();
  else other = &bystander({6, 0, 0});
  float closest = 100.0f, widest = 0.0f;
  bool reached = false;
  // Reaching x = 19 takes about 32 s at 0.6 m/s, so 40 s leaves time for the detour. The loop ends
  // before the waypoint at 20, where the walker would turn round.
  for (int i = 0; i < 40 * 60 && !reached; ++i) {
    world.step(kFrame);
    const glm::vec3 at = ai.transform().position();
    closest = std::min(closest, flat(at, other->transform().position()));
    widest = std::max(widest, std::fabs(at.z));
    reached = at.x > 19.0f;
  }
  // The sum of the two radii: 0.7 m for a walker, 0.75 m for the bystander.
  const float touching = kRadius + (c.otherIsWalker ? kRadius : 0.4f);
  EXPECT_GT(closest, touching + 0.05f) << "they touched";
  EXPECT_GT(widest, 0.3f) << "it never stepped aside";
  EXPECT_LT(widest, 1.3f) << "it went far out of its way";
  EXPECT_TRUE(reached) << "it never got where it was going";
  EXPECT_LT(std::fabs(ai.transform().position().z), 0.3f) << "it did not go back to its way";
  EXPECT_TRUE(log->lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Others, Passing,
                         ::testing::Values(PassCase{"someone standing on its way", 0.0f, false},
                                           PassCase{"a walker coming towards it", 0.6f, true},
                                           PassCase{"a walker who stopped", 0.0f, true}),
                         [](const auto& info) { return testnames::fromText(info.param.what); });

TEST_F(GivingWayTest, TwoWalkersMeetingHeadOnBothKeepToTheirRight) {
  AiController& a = walker("A", {0, 0, 0}, {20, 0, 0}, 0.6f);   // going +x: its right is -z
  AiController& b = walker("B", {20, 0, 0}, {0, 0, 0}, 0.6f);  // going -x: its right is +z
  float aSide = 0.0f, bSide = 0.0f;
  for (int i = 0; i < 20 * 60; ++i) {
    world.step(kFrame);
    // Samples the sides while the two are nearly level; the last sample in that window remains.
    // They meet around x = 10 after some 17 s, within the 20 s. Had they not met, both values
    // would still be 0 and the checks would fail.
    if (std::fabs(a.transform().position().x - b.transform().position().x) < 0.5f) {
      aSide = a.transform().position().z;
      bSide = b.transform().position().z;
    }
  }
  EXPECT_LT(aSide, -0.1f);
  EXPECT_GT(bSide, 0.1f);
  EXPECT_GT(bSide - aSide, 2 * kRadius) << "they brushed past";
}

TEST_F(GivingWayTest, WithoutGivingWayItWalksStraightOnAndSlides) {
  AiController& ai = walker("Walker", {0, 0, 0}, {20, 0, 0}, 0.6f);
  ai.giveWay = false;
  // Slightly off the line of walking: a contact exactly head-on would leave no sideways part of
  // the movement to slide along.
  engine::GameObject& other = bystander({6, 0, 0.05f});
  float widest = 0.0f;
  for (int i = 0; i < 20 * 60; ++i) {
    world.step(kFrame);
    widest = std::max(widest, std::fabs(ai.transform().position().z));
  }
  // It stepped aside only by sliding round the body, pressed against it.
  EXPECT_GT(widest, 0.3f);
  // No offset was steered, so the sideways movement measured above comes from the collision alone.
  EXPECT_NEAR(ai.sideOffset(), 0.0f, 1e-6f);
  EXPECT_GT(ai.transform().position().x, other.transform().position().x);
}

TEST_F(GivingWayTest, AWallThatAppearsOnItsWayStillStopsIt) {
  AiController& ai = walker("Walker", {0, 0, 0}, {20, 0, 0}, 0.6f);
  run(0.5f);  // on open ground: it walks on without asking the physics every frame
  const float x = ai.transform().position().x;
  box("wall", {x + 1.0f, 1, 0}, {0.2f, 2, 6});  // near face 0.9 m ahead
  run(5.0f);
  // The wall's near face is 0.9 m ahead and the capsule's radius is 0.35, so the walker should
  // stop about 0.55 m further on. Unhindered it would cover 3 m in the 5 s.
  EXPECT_LT(ai.transform().position().x, x + 0.9f - kRadius + 0.01f);
  EXPECT_GT(ai.transform().position().x, x + 0.9f - kRadius - 0.1f) << "it stopped short of the wall";
}

TEST_F(GivingWayTest, ItDoesNotWalkIntoABodyWhoseColliderSitsOnAChild) {
  AiController& ai = walker("Walker", {0, 0, 0}, {20, 0, 0}, 0.6f);
  auto& car = world.createObject("Car");
  car.transform().setPosition({4, 0, 0});
  car.addComponent<engine::MovingBody>();
  auto& shell = world.createObject("Shell", &car);
  shell.transform().setLocalPosition({0, 0.8f, 0});
  // Half the 1.8 m width puts the near face at x = 3.1, so the walker's centre must stay at or
  // before 2.75. Ten seconds would otherwise take it to 6.
  shell.addComponent<engine::BoxCollider>().size = {1.8f, 1.4f, 4.2f};
  run(10.0f);
  EXPECT_LT(ai.transform().position().x, 4.0f - 0.9f - kRadius + 0.01f);
}

}  // namespace
