// Nothing walks or stops inside the player on the shipped scene: passers-by round him while he
// sits, cars stop short of him, and he stops at the containers' sides.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MovingBody.h"
#include "game/core/GameConstants.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/path/PathFollower.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

class PersonalSpaceTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.5f);
    clickOn("OkButton");
  }
  // On the ground plane, from p to the segment from a to b.
  static float flatDistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 q(p.x, p.z), from(a.x, a.z), along(b.x - a.x, b.z - a.z);
    const float t = std::clamp(glm::dot(q - from, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(q - (from + along * t));
  }
};

// Seated at his spot for 40 s: the passers-by who give coins turn before they reach him, and
// the walkers of the district step round him.
TEST_F(PersonalSpaceTest, NobodyWalksThroughHimWhileHeSits) {
  for (int day : {1, 3, 5, 7, 9}) {
  SCOPED_TRACE(day);
  game::GameConstants::ResetAllStatic();  // a fresh day, as the menu leaves it
  startDay(day);
  sitOnTheSpot(day);
  if (HasFatalFailure()) return;
  engine::GameObject& player = object("Player");
  float closest = 100.0f;
  std::string who;
  for (int i = 0; i < 60 * 40; ++i) {
    world->step(kFrame);
    // Seated, his legs reach about a metre forward along the ground.
    const glm::vec3 at = player.transform().position();
    glm::vec3 toes = at + player.transform().forward() * 1.0f;
    for (engine::MovingBody* b : world->findObjectsOfType<engine::MovingBody>()) {
      if (&b->gameObject() == &player || b->gameObject().name().rfind("Car", 0) == 0) continue;
      const float d = flatDistanceToSegment(b->transform().position(), at, toes);
      if (d < closest) {
        closest = d;
        who = b->gameObject().name();
      }
    }
  }
  // A walker is 0.35 m round; the seated body about 0.25 m to either side of its middle line.
  EXPECT_GT(closest, 0.6f) << who << " came within " << closest << " m of him";
  }
}

// He steps into a lane 9 m ahead of a car: it stops with its bonnet well short of him.
TEST_F(PersonalSpaceTest, ACarStopsShortOfHim) {
  startDay(2);
  engine::GameObject& car = object("Car1");
  engine::Transform& him = object("Player").transform();
  auto* path = car.getComponent<kit::PathFollower>();
  ASSERT_NE(path, nullptr);
  // On a straight: heading for the first point of a corner's arc, 12 m or more before it.
  for (int i = 0; i < 60 * 20; ++i) {
    const std::size_t next = path->targetIndex();
    if (next % 4 == 0 && glm::length(path->points[next] - car.transform().position()) > 12.0f) break;
    world->step(kFrame);
  }
  glm::vec3 ahead = car.transform().position() + car.transform().forward() * 9.0f;
  ahead.y = him.position().y;
  him.setPosition(ahead);
  world->step(kFrame);
  float worst = 100;
  for (int i = 0; i < 180; ++i) {
    world->step(kFrame);
    const glm::vec3 local = car.transform().worldToLocalPoint(him.position());
    const float gap = std::max(std::fabs(local.z) - 2.1f, std::fabs(local.x) - 0.9f);
    worst = std::min(worst, gap);
  }
  EXPECT_GT(worst, 1.0f) << "metres from his middle to the car's body";
  const glm::vec3 stopped = car.transform().position();
  stepSeconds(1.0f);
  EXPECT_LT(glm::length(car.transform().position() - stopped), 0.01f) << "and waits while he stands there";
}

// Walking into a container from each side, he stops with his body at its side, not in it.
TEST_F(PersonalSpaceTest, HeStopsAtAContainersSides) {
  startDay(2);
  engine::GameObject* bin = nullptr;
  for (engine::GameObject* o : world->objects())
    if (o->name() == "Bin" && o->activeInTree()) { bin = o; break; }
  ASSERT_NE(bin, nullptr);
  engine::Transform& him = object("Player").transform();
  auto* motor = him.gameObject().getComponent<kit::ThirdPersonController>();
  const glm::vec3 c = bin->transform().position();
  for (const glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)}) {
    const glm::vec3 side = bin->transform().rotation() * dir;
    glm::vec3 start = c + side * 2.5f;
    start.y = him.position().y;
    him.setPosition(start);
    world->step(kFrame);
    for (int i = 0; i < 90; ++i) {
      motor->move(-side * (2.0f / 60.0f), kFrame);
      world->step(kFrame);
    }
    // In the bin's own metres (its object is scaled to its size).
    const glm::vec3 local = bin->transform().worldToLocalPoint(him.position()) * bin->transform().localScale();
    const float gap = std::max(std::fabs(local.x) - 0.9f, std::fabs(local.z) - 0.55f);
    EXPECT_GT(gap, 0.38f) << "his capsule (0.4 m) stops at the side";
    EXPECT_LT(gap, 0.6f) << "and he did get there";
  }
}

}  // namespace
}  // namespace scenario
