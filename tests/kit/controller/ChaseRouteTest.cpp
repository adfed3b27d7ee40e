// A chase round what stands in the way: walls, a pocket, a target walled in, and people (who
// are not walls).
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ChaseRoute.h"
#include "kit/controller/ThirdPersonController.h"

using controller_test::kFrame;
using kit::AiController;

namespace {

class ChaseRouteTest : public controller_test::ControllerTest {
 protected:
  ChaseRouteTest() { floor(); }

  kit::ThirdPersonController& playerAt(const glm::vec3& at) {
    auto& p = world.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition(at);
    return p.addComponent<kit::ThirdPersonController>();
  }
  AiController& hunterAt(const glm::vec3& at) {
    auto& go = world.createObject("Police");
    go.transform().setPosition(at);
    auto& a = go.addComponent<AiController>();
    a.aggressiveAtFirstSight = true;
    a.minDetectDistance = a.maxDetectDistance = a.loseTargetDistance = 200.0f;
    return a;
  }
  static float flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  // Runs until the player is hit or the time is up; the seconds it took (or `seconds`).
  float untilHit(kit::ThirdPersonController& player, float seconds) {
    const float health = player.currentHealth;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      world.step(kFrame);
      if (player.currentHealth < health) return t;
    }
    return seconds;
  }
};

struct Layout {
  const char* name;
  glm::vec3 hunter, player;
  std::vector<std::pair<glm::vec3, glm::vec3>> walls;  // centre, size
  float within;  // seconds a run round them takes at chase speed, with room to spare
  friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
};

class ChaseRoundWallsTest : public ChaseRouteTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ChaseRoundWallsTest, TheHunterComesRoundAndCatchesThePlayer) {
  const Layout& l = GetParam();
  for (const auto& [centre, size] : l.walls) box("wall", centre, size);
  auto& player = playerAt(l.player);
  auto& a = hunterAt(l.hunter);
  const float took = untilHit(player, l.within);
  EXPECT_LT(took, l.within) << "came no nearer than " << flat(a.transform().position(), l.player) << " m";
  EXPECT_LE(flat(a.transform().position(), player.transform().position()), a.attackDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChaseRoundWallsTest,
    ::testing::Values(
        // A long house across the way: round its end (12 m there, 12 back, and the 20 m).
        Layout{"AHouseBetween", {0, 0, 0}, {0, 0, 20}, {{{0, 2, 10}, {24, 4, 2}}}, 15.0f},
        // Started in a pocket whose back faces the player: out of its mouth first, then round.
        Layout{"OutOfAPocket",
               {0, 0, 0},
               {0, 0, 12},
               {{{0, 2, 3}, {8, 4, 1}}, {{-4, 2, -1}, {1, 4, 9}}, {{4, 2, -1}, {1, 4, 9}}},
               15.0f},
        // A wall with a door off the straight line: through the door rather than along the wall.
        Layout{"ThroughADoor",
               {0, 0, 0},
               {8, 0, 12},
               {{{-31, 2, 6}, {60, 4, 1}}, {{31, 2, 6}, {60, 4, 1}}},
               6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseRouteTest, APlayerWalledInIsHuntedWithoutEndOrError) {
  // Four walls round him: no way in. The hunter keeps at it, pressed to the nearest wall, and
  // each search gives up in bounded time.
  box("north", {0, 2, 24}, {10, 4, 1});
  box("south", {0, 2, 16}, {10, 4, 1});
  box("west", {-4.5f, 2, 20}, {1, 4, 9});
  box("east", {4.5f, 2, 20}, {1, 4, 9});
  auto& player = playerAt({0, 0, 20});
  auto& a = hunterAt({0, 0, 0});
  EXPECT_EQ(untilHit(player, 10.0f), 10.0f);
  EXPECT_EQ(a.state(), AiController::State::Chase);
  EXPECT_LT(a.transform().position().z, 15.5f - 0.3f) << "never through the wall";
  EXPECT_FALSE(log->containsError(""));
}

TEST_F(ChaseRouteTest, PeopleInTheWayAreNotWallsAndAHouseIs) {
  auto& self = world.createObject("Police");
  self.transform().setPosition({0, 0, 0});
  auto& standing = world.createObject("Walker");
  standing.transform().setPosition({0, 0, 5});
  standing.addComponent<engine::MovingBody>();
  auto& capsule = standing.addComponent<engine::CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.center = {0, 0.9f, 0};
  world.step(kFrame);
  kit::ChaseRoute route;
  const kit::CharacterBody body{0.35f, 1.8f};
  const glm::vec3 target(0, 0, 10);
  EXPECT_EQ(route.aim(physics, self, body, {0, 0, 0}, target, 1.0f, 0.0), target) << "straight past a walker";
  EXPECT_FALSE(route.goingRound());

  box("house", {0, 2, 7}, {6, 4, 2});
  world.step(kFrame);
  kit::ChaseRoute round;
  const glm::vec3 aim = round.aim(physics, self, body, {0, 0, 0}, target, 1.0f, 0.0);
  EXPECT_TRUE(round.goingRound());
  EXPECT_GE(std::abs(aim.x), 3.0f + body.radius) << "the first corner clears the house's end";
  for (const glm::vec3& c : round.cornersLeft())
    EXPECT_FALSE(std::abs(c.x) < 3.0f + body.radius && std::abs(c.z - 7.0f) < 1.0f + body.radius)
        << "a corner inside the house at " << c.x << ", " << c.z;
}

}  // namespace
