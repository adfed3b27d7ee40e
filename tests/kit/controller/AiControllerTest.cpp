/*
 * Puts an AI and a player into a stepped physics world and checks when the AI patrols, chases and
 * attacks. The fixture builds the floor and a tagged player 150 m along +z, and ai() adds an AI at
 * the origin that faces the player and has two waypoints on the x axis. Patrolling therefore shows
 * up as movement in x and chasing as movement in z. The detection distance passed to ai() decides
 * whether the player starts in range: 200 reaches it, 50 and 1 do not.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "engine/scene/Operations.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonController.h"

using controller_test::kFrame;
using kit::AiController;

namespace {

class AiControllerTest : public controller_test::ControllerTest {
 protected:
  AiControllerTest() {
    floor();
    auto& p = world.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition({0, 0, 150});
    player = &p.addComponent<kit::ThirdPersonController>();
  }
  // An AI at the origin facing +z, patrolling between (-10, 0, 0) and (10, 0, 0).
  AiController& ai(bool aggressive, float detection) {
    auto& go = world.createObject("Police");
    auto& a = go.addComponent<AiController>();
    // The waypoint at -10 is pushed first, so a patrol begins towards negative x with index 0.
    for (float x : {-10.0f, 10.0f}) {
      auto& w = world.createObject("waypoint");
      w.transform().setPosition({x, 0, 0});
      a.waypoints.push_back(&w.transform());
    }
    a.aggressiveAtFirstSight = aggressive;
    // One value serves as near, far and losing distance; tests that need them apart overwrite the
    // fields afterwards.
    a.minDetectDistance = detection;
    a.maxDetectDistance = detection;
    a.loseTargetDistance = detection;
    return a;
  }
  float distanceToPlayer(const AiController& a) const {
    return glm::length(player->transform().position() - a.transform().position());
  }

  kit::ThirdPersonController* player = nullptr;
};

TEST_F(AiControllerTest, AnAggressiveAiChasesAPlayerInRangeAndGivesUpBeyondTheLoseDistance) {
  auto& a = ai(true, 200.0f);
  world.step(kFrame);
  EXPECT_TRUE(a.seesTarget());
  EXPECT_EQ(a.state(), AiController::State::Chase);
  EXPECT_EQ(a.currentTarget(), &player->gameObject());
  const float before = distanceToPlayer(a);
  run(1.0f);
  // The player stands still straight ahead, so the distance closed in 1 s equals the chase speed.
  EXPECT_NEAR(before - distanceToPlayer(a), a.chaseSpeed, 0.2f);

  // The player gets away: 201 from the AI.
  player->transform().setPosition(a.transform().position() + glm::vec3(0, 0, 201));
  world.step(kFrame);
  EXPECT_EQ(a.state(), AiController::State::Patrol);
  EXPECT_EQ(a.currentTarget(), nullptr);
  // Back on its rounds: heading for a waypoint on the x axis again.
  const float z = a.transform().position().z;
  run(2.0f);
  EXPECT_LT(a.transform().position().z, z + 1e-3f);
  // Walking back towards the axis adds its z change to the 201 m. The sideways part hardly counts:
  // 10 m in x lengthens 201 m by about 0.25 m, inside the tolerance.
  EXPECT_NEAR(distanceToPlayer(a), 201.0f + (z - a.transform().position().z), 0.5f);
}

TEST_F(AiControllerTest, ACalmAiSeesThePlayerAndKeepsPatrolling) {
  auto& a = ai(false, 200.0f);
  a.patrolSpeed = 2.0f;
  world.step(kFrame);
  EXPECT_TRUE(a.seesTarget());
  EXPECT_EQ(a.state(), AiController::State::Patrol);
  run(4.0f);  // 8 m: most of the way to (-10, 0, 0)
  EXPECT_NEAR(a.transform().position().x, -2.0f * (4.0f + kFrame), 0.1f);
  EXPECT_NEAR(a.transform().position().z, 0.0f, 1e-3f);
  // At 2 m/s about 12 m have been walked by now: 10 m to the first waypoint and some 2 m back,
  // which puts x near -8.
  run(2.0f);  // reached it, turned back for the other one
  EXPECT_EQ(a.waypointIndex(), 1u);
  EXPECT_GT(a.transform().position().x, -10.0f + 0.5f);
}

TEST_F(AiControllerTest, PatrolSpeedWrittenAtRunTimeTakesEffect) {
  auto& a = ai(false, 1.0f);
  a.patrolSpeed = 0.55f;
  world.step(kFrame);
  const float x0 = a.transform().position().x;
  run(1.0f);
  EXPECT_NEAR(x0 - a.transform().position().x, 0.55f, 0.02f);
  a.patrolSpeed = 1.5f;
  const float x1 = a.transform().position().x;
  run(1.0f);
  EXPECT_NEAR(x1 - a.transform().position().x, 1.5f, 0.03f);
}

TEST_F(AiControllerTest, OutsideItsFieldOfViewThePlayerIsNotSeen) {
  auto& a = ai(true, 50.0f);
  // Within this distance the view direction does not matter: at 20 m behind the AI the player goes
  // unnoticed, at 1.5 m it is noticed.
  a.minDetectDistance = 2.0f;
  a.waypoints.clear();  // stands still, facing +z
  player->transform().setPosition({0, 0, -20});  // right behind it
  run(0.5f);
  EXPECT_FALSE(a.seesTarget());
  EXPECT_EQ(a.state(), AiController::State::Patrol);
  player->transform().setPosition({0, 0, -1.5f});  // close enough to be heard
  world.step(kFrame);
  EXPECT_EQ(a.state(), AiController::State::Chase);
}

TEST_F(AiControllerTest, ItAttacksWithACooldownUntilTheTargetDies) {
  auto& a = ai(true, 200.0f);
  a.attackDamage = 30.0f;
  a.attackCooldown = 1.0f;
  player->transform().setPosition({0, 0, 3});
  run(0.5f);  // closes in and lands the first blow
  EXPECT_FLOAT_EQ(player->currentHealth, 70.0f);
  // Still under 1 s after the first blow, so the cooldown holds back the second.
  run(0.4f);
  EXPECT_FLOAT_EQ(player->currentHealth, 70.0f);
  // Three more blows fit in: health goes 70, 40, 10 and then stops at 0 instead of reaching -20.
  run(3.0f);
  EXPECT_FLOAT_EQ(player->currentHealth, 0.0f);
  EXPECT_TRUE(player->isDead());
  // A dead target is no longer hunted.
  EXPECT_EQ(a.state(), AiController::State::Patrol);
}

TEST_F(AiControllerTest, AlertMakesEvenACalmAiHunt) {
  auto& a = ai(false, 1.0f);
  world.step(kFrame);
  EXPECT_EQ(a.state(), AiController::State::Patrol);
  ASSERT_TRUE(engine::invokeOperation(a, "alert", engine::Value(engine::Ref<engine::GameObject>(player->gameObject()))));
  EXPECT_EQ(a.state(), AiController::State::Chase);
  // The player is 150 m away and the losing distance was 1, so it has to be raised before the next
  // step or the AI would drop the target at once.
  a.loseTargetDistance = 200.0f;
  const float before = distanceToPlayer(a);
  run(1.0f);
  EXPECT_LT(distanceToPlayer(a), before - 3.0f);
}

TEST_F(AiControllerTest, AlertWithoutATargetIsAnError) {
  auto& a = ai(false, 1.0f);
  a.alert({});
  EXPECT_EQ(a.state(), AiController::State::Patrol);
  EXPECT_TRUE(log->containsError("alert without a target"));
}

TEST_F(AiControllerTest, ItDoesNotWalkThroughABuilding) {
  box("building", {0, 2, 10}, {40, 4, 2});  // between the AI and the player; near face z = 9
  auto& a = ai(true, 200.0f);
  // Long enough to get past z = 9 if nothing stood in the way. The building ends neither the chase
  // nor its state.
  run(5.0f);
  EXPECT_EQ(a.state(), AiController::State::Chase);
  EXPECT_LT(a.transform().position().z, 9.0f - 0.3f);
}

}  // namespace
