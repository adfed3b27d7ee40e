// What the follow camera shows on the shipped scene: every day opens looking down a street rather
// than at a house front, and on a begging day the seated framing shows him, his spot and the
// passers-by coming along the sidewalk, on a landscape and on a portrait screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelConstants.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

struct Screen {
  const char* name;
  glm::ivec2 size;
};
const Screen kScreens[] = {{"Landscape", {1280, 720}}, {"Portrait", {1080, 1920}}};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class CameraFramingTest : public ScenarioTest {
 protected:
  engine::Camera& camera() { return *object("PlayerCamera").getComponent<engine::Camera>(); }

  // The share of a grid of view rays that meet a wall (a surface that is not floor) within
  // `near` metres: a house front filling the picture scores high.
  float nearWallShare(float near) {
    engine::Camera& cam = camera();
    const engine::Transform& t = cam.transform();
    const float aspect = cam.aspect(world->app().screenSize());
    const float ty = std::tan(glm::radians(cam.fieldOfView * 0.5f));
    const float tx = ty * aspect;
    auto* physics = world->system<engine::PhysicsWorld>();
    engine::QueryFilter filter;
    filter.ignore = &object("Player");
    int walls = 0, rays = 0;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 7; ++j) {
        const float u = (i + 0.5f) / 12.0f * 2.0f - 1.0f;
        const float v = (j + 0.5f) / 7.0f * 2.0f - 1.0f;
        const glm::vec3 dir = glm::normalize(t.forward() + t.right() * (u * tx) + t.up() * (v * ty));
        ++rays;
        if (auto hit = physics->raycast(t.position(), dir, near, filter))
          if (std::fabs(hit->normal.y) < 0.5f) ++walls;
      }
    return static_cast<float>(walls) / static_cast<float>(rays);
  }

  // Inside the picture, with a margin, in front of the camera.
  bool inPicture(const glm::vec3& p, float margin = 0.02f) {
    const glm::vec3 v = camera().worldToViewportPoint(p, world->app().screenSize());
    return v.z > 0.0f && v.x > margin && v.x < 1.0f - margin && v.y > margin && v.y < 1.0f - margin;
  }

  void sitDownOnDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
    sitOnTheSpot(day);
  }
};

class OpeningViewTest : public CameraFramingTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningViewTest, TheDayOpensLookingDownTheStreetWithThePlayerInView) {
  game::GameConstants::levelNo = GetParam();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    world->app().setScreenSize(screen.size);
    loadScene("GamePlay");
    // While he wakes up, and when the objective dialog has been closed.
    for (const float wait : {0.5f, 5.0f}) {
      stepSeconds(wait);
      if (wait > 1.0f) clickOn("OkButton");
      SCOPED_TRACE(wait);
      EXPECT_LT(nearWallShare(10.0f), 0.3f) << "a house front close by fills the picture";
      const glm::vec3 feet = object("Player").transform().position();
      EXPECT_TRUE(inPicture(feet + glm::vec3(0, 0.3f, 0), 0.1f)) << "well inside the picture";
      EXPECT_TRUE(inPicture(feet + glm::vec3(0, 1.6f, 0), 0.1f));
    }
  }
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDay, OpeningViewTest, ::testing::Range(1, game::LevelConstants::kDays + 1),
                         [](const auto& info) { return "Day" + std::to_string(info.param); });

class SeatedViewTest : public CameraFramingTest, public ::testing::WithParamInterface<std::tuple<int, Screen>> {};

TEST_P(SeatedViewTest, SeatedTheViewShowsHimHisSpotAndAGiverComing) {
  const auto [day, screen] = GetParam();
  world->app().setScreenSize(screen.size);
  sitDownOnDay(day);
  if (HasFatalFailure()) return;
  stepSeconds(1.5f);  // the camera has glided into its framing; the passers-by set off
  engine::Transform& player = object("Player").transform();
  engine::Transform* spot = object("Day" + std::to_string(day)).transform().find("BeggingSpot");
  ASSERT_NE(spot, nullptr);

  bool sawGiverComing = false;
  float closest = 100.0f;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    world->step(kFrame);
    if (frame % 10 != 0) continue;
    ASSERT_TRUE(inPicture(player.position() + glm::vec3(0, 0.4f, 0))) << "frame " << frame;
    ASSERT_TRUE(inPicture(player.position() + glm::vec3(0, 1.1f, 0))) << "frame " << frame;
    ASSERT_TRUE(inPicture(spot->position())) << "frame " << frame;
    // A giver still on the way to him: on the kerb side, before the spot.
    for (int g = 1; g <= 5; ++g) {
      engine::Transform* giver = spot->find("Giver" + std::to_string(g));
      if (!giver || !giver->gameObject().activeInTree()) continue;
      // Nobody walks into the lens: whoever is in the picture stays a few steps away.
      const glm::vec3 chest = giver->position() + glm::vec3(0, 1.2f, 0);
      if (inPicture(chest, -0.1f))
        closest = std::min(closest, glm::distance(chest, object("PlayerCamera").transform().position()));
      const glm::vec3 local = spot->worldToLocalPoint(giver->position());
      const bool coming = local.z > 0.3f && local.x < -1.5f;
      if (coming && inPicture(giver->position() + glm::vec3(0, 1.0f, 0))) sawGiverComing = true;
    }
  }
  EXPECT_TRUE(sawGiverComing);
  EXPECT_GT(closest, 2.5f) << "a passer-by walked into the lens";
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(CoinDays, SeatedViewTest,
                         ::testing::Combine(::testing::Values(1, 3, 5, 7, 9), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return "Day" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace scenario
