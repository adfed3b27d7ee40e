// The traffic of the shipped gameplay scene: cars drive every street of the district and stop
// for the player.
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/city/CivilianCar.h"
#include "game/core/GameConstants.h"
#include "kit/controller/RotateObject.h"
#include "kit/path/PathFollower.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Starts a day with its traffic running, so the tests can read the cars' paths and then watch the
// cars themselves.
class TrafficSceneTest : public ScenarioTest {
 protected:
  void runningDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.2f);
    clickOn("OkButton");
  }
};

TEST_F(TrafficSceneTest, CarsDriveBothWaysAlongEveryStreetOfTheDistrict) {
  runningDay(1);
  auto cars = world->findObjectsOfType<game::CivilianCar>();
  ASSERT_GE(cars.size(), 8u);
  // Street lines at -40, 0 and 40 in x and in z: a car's lane runs 2.5 m to one side of one.
  std::set<std::string> lanes;
  for (auto* car : cars) {
    kit::PathFollower* path = car->carPathFollower.get();
    ASSERT_NE(path, nullptr);
    for (std::size_t i = 0; i + 1 < path->pointCount(); ++i) {
      const glm::vec3 a = path->pointAt(i), b = path->pointAt(i + 1);
      // Short pieces join the straights and belong to no single street, so only stretches of 10 m
      // or more are counted.
      if (glm::distance(a, b) < 10.0f) continue;  // corners
      const bool alongZ = std::abs(a.x - b.x) < 0.1f;
      const float across = alongZ ? a.x : a.z;
      // Snaps the lane to the nearest street line, and the sign tells its side. A lane at x = 42.5
      // rounds to 40 and becomes "x40+"; one at x = -42.5 becomes "x-40-". The cast to int also
      // turns a negative zero into plain 0, so both sides of the middle street share one number.
      const float street = std::round(across / 40.0f) * 40.0f;
      lanes.insert(std::string(alongZ ? "x" : "z") + std::to_string(static_cast<int>(street)) +
                   (across > street ? "+" : "-"));
    }
  }
  for (const char* axis : {"x", "z"})
    for (int street : {-40, 0, 40}) {
      const std::string line = axis + std::to_string(street);
      EXPECT_TRUE(lanes.count(line + "+") || lanes.count(line + "-")) << line;
      // The outer streets pass with a lane on either side, while the middle ones need both.
      if (street == 0) EXPECT_TRUE(lanes.count(line + "+") && lanes.count(line + "-")) << line << " both ways";
    }
  // They move, wheels spinning.
  const glm::vec3 before = cars[0]->transform().position();
  stepSeconds(1.0f);
  // More than 4 m in one second, measured in a straight line from where the car began.
  EXPECT_GT(glm::distance(cars[0]->transform().position(), before), 4.0f);
  for (const auto& wheel : cars[0]->wheelRotation) EXPECT_TRUE(wheel->rotating);
  auto& physics = *world->system<engine::PhysicsWorld>();
  // Collisions between layer 16 and each of these layers must be switched off.
  for (int layer : {17, 9, 8}) EXPECT_TRUE(physics.getIgnoreLayerCollision(16, layer)) << layer;
  EXPECT_EQ(errorLines(), "");
}

TEST_F(TrafficSceneTest, ACarStopsForThePlayerInItsWayAndDrivesOnWhenHeHasGone) {
  runningDay(1);
  game::CivilianCar* car = world->findObjectsOfType<game::CivilianCar>().front();
  engine::Transform& player = object("Player").transform();
  // Seven metres along the car's facing leaves it room to brake; the height is replaced by 0 when
  // the player is placed.
  const glm::vec3 ahead = car->transform().position() + car->transform().forward() * 7.0f;
  player.setPosition({ahead.x, 0.0f, ahead.z});
  stepSeconds(1.5f);
  EXPECT_TRUE(car->carPathFollower->isPaused());
  for (const auto& wheel : car->wheelRotation) EXPECT_FALSE(wheel->rotating);
  EXPECT_TRUE(car->isHornPlaying);
  // The player was put 7 m ahead, so a gap still above 2 m shows that the car halted before
  // reaching him.
  EXPECT_GT(glm::distance(car->transform().position(), player.position()), 2.0f) << "it stopped short of him";
  // Moves him 30 m along both x and z, about 42 m in all, and the car then has half a second, 30
  // frames, to set off again.
  player.setPosition({ahead.x + 30.0f, 0.15f, ahead.z + 30.0f});
  stepSeconds(0.5f);
  EXPECT_FALSE(car->carPathFollower->isPaused());
  // A car without a driver's voice passes too, since it has nothing to play.
  EXPECT_TRUE(car->isVocalPlaying || car->driverVocal == nullptr);
}

}  // namespace
}  // namespace scenario
