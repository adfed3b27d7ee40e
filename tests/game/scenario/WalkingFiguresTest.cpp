// People in the shipped scene move their limbs: a walker's legs and arms are elsewhere a quarter
// of a second later, the player's swing while he walks, and he sits with his legs out in front.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameConstants.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// The turn of a joint about its x axis, in degrees between -180 and 180.
float swingOf(engine::Transform& joint) {
  const float x = joint.localEulerAngles().x;
  return std::fmod(x + 540.0f, 360.0f) - 180.0f;
}

engine::Transform& jointOf(engine::Transform& root, const std::string& path) {
  engine::Transform* t = &root;
  std::size_t at = 0;
  while (t && at <= path.size()) {
    const std::size_t slash = path.find('/', at);
    t = t->find(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  if (!t) throw std::runtime_error("no joint " + path + " under " + root.gameObject().name());
  return *t;
}

class WalkingFiguresTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
  }
  // How far the legs and arms turned between now and a quarter second later: the largest turn of
  // the four (at the end of a swing they all slow down together).
  // `legs` / `arms` lead to a limb's joint without its side: "Leg" gives LegL and LegR, "Body/Hip"
  // gives Body/HipL/LegL and Body/HipR/LegR.
  float quarterSecondSwing(engine::Transform& root, const std::string& legs, const std::string& arms) {
    auto limb = [&root](const std::string& lead, const char* name, const char* side) -> engine::Transform& {
      const bool nested = lead.find('/') != std::string::npos;
      return jointOf(root, nested ? lead + side + "/" + name + side : lead + side);
    };
    engine::Transform* limbs[] = {&limb(legs, "Leg", "L"), &limb(legs, "Leg", "R"), &limb(arms, "Arm", "L"),
                                  &limb(arms, "Arm", "R")};
    float before[4];
    for (int i = 0; i < 4; ++i) before[i] = swingOf(*limbs[i]);
    stepSeconds(0.25f);
    float most = 0.0f;
    for (int i = 0; i < 4; ++i) most = std::max(most, std::fabs(swingOf(*limbs[i]) - before[i]));
    return most;
  }
  // Of ten quarter-second windows, a tenth of a second between them, how many end on a pose at
  // least 4 degrees away from where they began. (A window centred on the end of a swing starts and
  // ends on the same pose, whatever the pace: that is why not every window counts.)
  int windowsThatMoved(engine::Transform& root, const std::string& legs, const std::string& arms) {
    int moved = 0;
    for (int w = 0; w < 10; ++w) {
      if (quarterSecondSwing(root, legs, arms) > 4.0f) ++moved;
      stepSeconds(0.1f);
    }
    return moved;
  }
};

TEST_F(WalkingFiguresTest, APedestrianOnHisRoundSwingsHisLegsAndArms) {
  engine::Transform& walker = object("Pedestrian01").transform();
  const glm::vec3 from = walker.position();
  stepSeconds(0.5f);
  ASSERT_GT(glm::distance(from, walker.position()), 0.1f) << "the pedestrian does not walk";
  EXPECT_GE(windowsThatMoved(walker, "Leg", "Arm"), 8);
}

TEST_F(WalkingFiguresTest, APolicemanOnPatrolSwingsHisLegsAndArmsToo) {
  engine::Transform& officer = object("Policeman3").transform();
  const glm::vec3 from = officer.position();
  stepSeconds(0.5f);
  ASSERT_GT(glm::distance(from, officer.position()), 0.1f) << "the policeman does not patrol";
  EXPECT_GE(windowsThatMoved(officer, "Leg", "Arm"), 8);
}

TEST_F(WalkingFiguresTest, ThePlayerSwingsHisLimbsWhileHeWalksAndStandsStraightWhenHeStops) {
  engine::Transform& player = object("Player").transform();
  engine::Transform& model = jointOf(player, "Model");
  world->input().setAxis("Vertical", 0.5f, "test");
  stepSeconds(0.5f);
  EXPECT_GE(windowsThatMoved(model, "Body/Hip", "Body/Shoulder"), 8);
  world->input().setAxis("Vertical", 0.0f, "test");
  stepSeconds(0.5f);
  EXPECT_NEAR(swingOf(jointOf(model, "Body/HipL/LegL")), 0.0f, 0.5f);
  EXPECT_NEAR(swingOf(jointOf(model, "Body/ShoulderR/ArmR")), 0.0f, 0.5f);
}

TEST_F(WalkingFiguresTest, SeatedHeSitsOnTheGroundWithHisLegsOutInFront) {
  engine::Transform& player = object("Player").transform();
  engine::Transform& model = jointOf(player, "Model");
  model.gameObject().getComponentInChildren<engine::Animator>()->setBool("SitOn", true);
  stepSeconds(1.0f);
  engine::Transform& body = jointOf(model, "Body");
  EXPECT_LT(body.localPosition().y, -0.5f) << "down on the ground";
  for (const char* hip : {"Body/HipL", "Body/HipR"}) {
    engine::Transform& h = jointOf(model, hip);
    // The leg below points forward, along his facing, not down.
    const glm::vec3 down = h.localToWorldDirection({0, -1, 0});
    EXPECT_GT(glm::dot(down, player.forward()), 0.9f) << hip;
  }
}

}  // namespace
}  // namespace scenario
