// How the follow camera keeps the player on the shipped scene while he walks, turns and meets
// people, trees and cars.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Input.h"
#include "game/core/GameConstants.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

class CameraFollowTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.5f);
    clickOn("OkButton");
    stepSeconds(0.5f);
  }
  engine::Transform& cam() { return object("PlayerCamera").transform(); }
};

// The opacity of the least see-through shape of this object and below.
float mostOpaque(engine::GameObject& o) {
  float a = 0.0f;
  for (engine::ShapeRenderer* r : o.getComponentsInChildren<engine::ShapeRenderer>()) a = std::max(a, r->color.a);
  return a;
}

TEST_F(CameraFollowTest, APasserByBetweenTheCameraAndHimOrRightByTheLensIsSeeThrough) {
  startDay(1);
  engine::GameObject& walker = object("Pedestrian01");
  walker.getComponent<kit::AiController>()->setEnabled(false);  // he stands where he is put
  const glm::vec3 eye = cam().position();
  const glm::vec3 pivot = object("Player").transform().position() + glm::vec3(0, 1.6f, 0);
  for (const float along : {0.5f, 0.1f}) {
    SCOPED_TRACE(along);
    glm::vec3 at = eye + (pivot - eye) * along;
    at.y = object("Player").transform().position().y;
    walker.transform().setPosition(at);
    stepSeconds(0.5f);
    EXPECT_LE(mostOpaque(walker), 0.35f) << "in the way, he is drawn see-through";
    walker.transform().setPosition(at + glm::vec3(30, 0, 30));
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(mostOpaque(walker), 1.0f) << "out of the way, he is himself again";
  }
}

// A tree moved into the line of sight: its trunk goes see-through, and the camera stays
// where it was rather than jumping in front of the trunk.
TEST_F(CameraFollowTest, ATreeInTheWayIsSeeThroughAndDoesNotPullTheCameraIn) {
  startDay(1);
  engine::GameObject* tree = nullptr;
  for (engine::GameObject* o : world->objects())
    if (o->name() == "Tree" && o->activeInTree()) tree = o;
  ASSERT_NE(tree, nullptr);
  const glm::vec3 feet = object("Player").transform().position();
  const float before = glm::length(cam().position() - feet);
  glm::vec3 at = cam().position() + (feet - cam().position()) * 0.5f;
  at.y = feet.y;
  tree->transform().setPosition(at);
  world->step(kFrame);
  EXPECT_NEAR(glm::length(cam().position() - feet), before, 0.05f) << "no jump in front of the trunk";
  stepSeconds(0.5f);
  EXPECT_NEAR(glm::length(cam().position() - feet), before, 0.05f);
  EXPECT_LE(mostOpaque(tree->transform().find("Trunk")->gameObject()), 0.35f) << "the trunk is see-through";
}

struct Screen {
  const char* name;
  glm::ivec2 size;
  float tallest;  // the most of the picture's height he may take
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class StreetFramingTest : public CameraFollowTest, public ::testing::WithParamInterface<Screen> {
 protected:
  glm::vec3 viewport(const glm::vec3& p) {
    return object("PlayerCamera").getComponent<engine::Camera>()->worldToViewportPoint(p, world->app().screenSize());
  }
};

// He stands in the lower middle of the picture at a modest size, with the street ahead of him in
// view, on a phone held either way.
TEST_P(StreetFramingTest, HeTakesAModestPartOfThePictureAndTheStreetAheadShows) {
  world->app().setScreenSize(GetParam().size);
  for (const int day : {1, 2, 5}) {
    SCOPED_TRACE(day);
    startDay(day);
    stepSeconds(1.0f);
    const engine::Transform& him = object("Player").transform();
    const glm::vec3 feet = viewport(him.position());
    const glm::vec3 head = viewport(him.position() + glm::vec3(0, 1.9f, 0));
    EXPECT_GT(feet.z, 0.0f);
    EXPECT_GT(feet.y, 0.12f) << "his feet clear the bottom of the picture";
    EXPECT_LT(head.y, 0.75f);
    EXPECT_LT(head.y - feet.y, GetParam().tallest) << "he takes a modest part of the picture's height";
    EXPECT_GT(head.y - feet.y, 0.12f) << "and is still plainly seen";
    // The camera's own ahead, 12 m on from him along the ground.
    glm::vec3 ahead = cam().forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    const glm::vec3 street = viewport(him.position() + ahead * 12.0f);
    EXPECT_GT(street.y, head.y - 0.1f) << "the street ahead shows above him";
    EXPECT_LT(street.y, 0.95f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StreetFramingTest,
                         ::testing::Values(Screen{"Landscape", {1280, 720}, 0.36f}, Screen{"Portrait", {1080, 1920}, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding A or D turns him to walk sideways; the view neither turns after him nor swings over:
// it follows with a lag, turning and shifting a little each frame.
TEST_F(CameraFollowTest, SidesteppingAndTurningNeverWhipTheView) {
  for (const int day : {2, 4, 6}) {
    SCOPED_TRACE(day);
    startDay(day);
    glm::vec3 lastForward = cam().forward();
    glm::vec3 lastEye = cam().position();
    glm::vec3 lastFeet = object("Player").transform().position();
    float worstTurn = 0.0f, worstShift = 0.0f;
    for (engine::Key k : {engine::Key::A, engine::Key::D, engine::Key::A, engine::Key::D}) {
      world->input().pressKey(k);
      for (int i = 0; i < 90; ++i) {
        world->step(kFrame);
        const glm::vec3 f = cam().forward();
        worstTurn = std::max(worstTurn, glm::degrees(std::acos(std::min(1.0f, glm::dot(f, lastForward)))));
        const glm::vec3 feet = object("Player").transform().position();
        // How far the camera moved other than with him.
        worstShift = std::max(worstShift, glm::length((cam().position() - lastEye) - (feet - lastFeet)));
        lastForward = f;
        lastEye = cam().position();
        lastFeet = feet;
      }
      world->input().releaseKey(k);
    }
    EXPECT_LT(worstTurn, 0.5f) << "degrees in one frame";
    EXPECT_LT(worstShift, 0.03f) << "metres in one frame";
  }
}

}  // namespace
}  // namespace scenario
