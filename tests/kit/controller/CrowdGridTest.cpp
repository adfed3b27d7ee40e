/*
 * Checks which bodies the crowd grid files, where it puts them, and with what radius and velocity.
 * The fixture installs the grid in its world; a test places bodies, has them filed by `rebuild()`
 * or by stepping the world, then queries with `forEachNear`. A query sees the bodies as last
 * filed, so whatever was moved or switched since then needs a new filing first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "kit/controller/AiController.h"
#include "kit/controller/CrowdGrid.h"
#include "kit/controller/ThirdPersonController.h"

using controller_test::kFrame;

namespace {

class CrowdGridTest : public controller_test::ControllerTest {
 protected:
  // `grid` is a reference and has to be bound in the initialiser list. That works because the base
  // class has already built `world` by then.
  CrowdGridTest() : grid(kit::installCrowdGrid(world)) {}

  engine::GameObject& body(const std::string& name, const glm::vec3& at) {
    auto& go = world.createObject(name);
    go.transform().setPosition(at);
    go.addComponent<engine::MovingBody>();
    go.addComponent<engine::CapsuleCollider>().radius = 0.4f;
    return go;
  }
  // Sorted, so that the expectations do not depend on the order in which the grid visits its
  // members.
  std::vector<std::string> near(const glm::vec3& at, float radius) {
    std::vector<std::string> names;
    grid.forEachNear(at, radius, [&](const kit::CrowdMember& m) { names.push_back(m.object->name()); });
    std::sort(names.begin(), names.end());
    return names;
  }

  kit::CrowdGrid& grid;
};

// Seated (locked), the player takes the room his legs take, ahead of his feet; standing, his
// capsule's.
TEST_F(CrowdGridTest, ALockedPlayerTakesHisLockedFootprint) {
  auto& player = world.createObject("player");
  // Inactive while the footprint is set, so both values are in place before the controller has its
  // first active frame.
  player.setActive(false);
  auto& controller = player.addComponent<kit::ThirdPersonController>();
  controller.lockedFootprintRadius = 0.75f;
  controller.lockedFootprintForward = 0.4f;
  player.setActive(true);
  player.transform().lookAt({1, 0, 0});  // facing +x
  world.step(kFrame);
  // Files everything anew and picks out the player. The rebuild lets a change of `lockMovement`
  // show without a frame passing in between.
  const auto place = [&] {
    kit::CrowdMember found;
    grid.rebuild();
    grid.forEachNear({0, 0, 0}, 5.0f, [&](const kit::CrowdMember& m) {
      if (m.object == &player) found = m;
    });
    return found;
  };
  kit::CrowdMember standing = place();
  EXPECT_NEAR(standing.radius, 0.4f, 1e-4f);
  EXPECT_NEAR(standing.feet.x, 0.0f, 1e-4f);
  controller.lockMovement = true;
  kit::CrowdMember seated = place();
  EXPECT_FLOAT_EQ(seated.radius, 0.75f);
  // His feet are still at the origin; the 0.4 is `lockedFootprintForward` laid along +x, the way
  // he faces.
  EXPECT_NEAR(seated.feet.x, 0.4f, 1e-4f) << "ahead of him";
  EXPECT_NEAR(seated.feet.z, 0.0f, 1e-4f);
}

TEST_F(CrowdGridTest, FindsTheBodiesWithinTheRadiusAcrossCellsAndSigns) {
  body("a", {0.1f, 0, 0.1f});
  body("b", {-0.1f, 0, -0.1f});     // the cell on the other side of zero
  body("c", {3.9f, 0, 0});          // two cells away
  body("d", {-50.0f, 0, 70.0f});    // far off, maybe sharing a hash slot
  grid.rebuild();
  EXPECT_EQ(near({0, 0, 0}, 1.0f), (std::vector<std::string>{"a", "b"}));
  // Seen from x = 2, "a" and "c" are both about 1.9 m off, while "b" at x = -0.1 is 2.1 m off and
  // just misses.
  EXPECT_EQ(near({2, 0, 0}, 2.0f), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(near({-50, 5, 70}, 0.5f), (std::vector<std::string>{"d"})) << "height plays no part";
  EXPECT_EQ(near({20, 0, 20}, 3.0f), std::vector<std::string>{});
}

// Five bodies within reach and only two filed: a trigger is not solid, and an inactive object or a
// disabled `MovingBody` does not count.
TEST_F(CrowdGridTest, LeavesOutBodiesWithoutASolidColliderAndThoseSwitchedOff) {
  body("walker", {0, 0, 0});
  auto& ghost = world.createObject("ghost");
  ghost.addComponent<engine::MovingBody>();
  ghost.addComponent<engine::BoxCollider>().isTrigger = true;
  body("gone", {0.5f, 0, 0}).setActive(false);
  body("off", {0, 0, 0.5f}).getComponent<engine::MovingBody>()->setEnabled(false);
  auto& car = world.createObject("car");
  car.transform().setPosition({1, 0, 0});
  car.addComponent<engine::MovingBody>();
  car.addComponent<engine::BoxCollider>().size = {2, 1.5f, 4};
  grid.rebuild();
  EXPECT_EQ(near({0, 0, 0}, 2.0f), (std::vector<std::string>{"car", "walker"}));
  // The box is 2 by 4 m seen from above, and its radius is half the longer side: 4 / 2 = 2. The
  // walker, 1 m away, is outside this query.
  grid.forEachNear({1, 0, 0}, 0.1f, [](const kit::CrowdMember& m) { EXPECT_FLOAT_EQ(m.radius, 2.0f); });
}

TEST_F(CrowdGridTest, ABodyWhoseSolidColliderSitsOnAChildIsFiledWithABoundOnly) {
  auto& car = world.createObject("car");
  car.addComponent<engine::MovingBody>();
  car.addComponent<engine::BoxCollider>().isTrigger = true;  // the volume ahead of it
  world.createObject("shell", &car).addComponent<engine::BoxCollider>().size = {1.8f, 1.4f, 4.2f};
  grid.rebuild();
  // Counted because the expectations inside the callback would pass unnoticed if it were never
  // called.
  int seen = 0;
  grid.forEachNear({0, 0, 0}, 0.1f, [&](const kit::CrowdMember& m) {
    ++seen;
    EXPECT_FALSE(m.outlined);
    EXPECT_FLOAT_EQ(m.radius, kit::CrowdGrid::kUnknownRadius);
  });
  EXPECT_EQ(seen, 1);
}

TEST_F(CrowdGridTest, EachFrameTakesThePlacesAndThePaceOfTheWalkers) {
  floor();
  auto& go = world.createObject("walker");
  auto& ai = go.addComponent<kit::AiController>();
  auto& goal = world.createObject("goal");
  goal.transform().setPosition({30, 0, 0});
  ai.waypoints.push_back(&goal.transform());
  ai.patrolSpeed = 1.0f;
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  int seen = 0;
  // No `rebuild()` here: stepping the world has to refresh the grid. The walker is filed at the
  // frame's start and then walks on, at 1 m/s about 0.017 m a frame, so it is still within 0.1 m
  // of its filed place.
  grid.forEachNear(go.transform().position(), 0.1f, [&](const kit::CrowdMember& m) {
    ++seen;
    EXPECT_NEAR(m.velocity.x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(m.radius, 0.35f);
  });
  EXPECT_EQ(seen, 1) << "the frame start placed it where it stood";
}

}  // namespace
