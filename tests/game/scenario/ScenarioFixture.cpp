/*
 * Builds a world per test and moves it forward by fixed frames, so equal runs take equal numbers
 * of steps. A scene must be loaded before anything can be found in it, and clickOn and
 * sitOnTheSpot reach their targets through object(). An ASSERT in a helper leaves that helper
 * alone; the calling test runs on with the failure recorded.
 */
#include "tests/game/scenario/ScenarioFixture.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "app/Bootstrap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PreferenceKeys.h"
#include "kit/controller/ThirdPersonController.h"

namespace scenario {

void ScenarioTest::SetUp() {
  world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  log = std::make_shared<engine::CaptureSink>();
  // Attached before a scene loads, so errors raised during loading reach errorLines() too.
  world->log().addSink(log);
  // A player who has played before; the first-day tutorial has tests of its own.
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 1);
}

void ScenarioTest::loadScene(std::string_view name) {
  auto* scenes = world->system<engine::SceneManager>();
  ASSERT_NE(scenes, nullptr);
  ASSERT_TRUE(scenes->loadSceneNow(name)) << errorLines();
}

void ScenarioTest::stepSeconds(float seconds) {
  // Rounds to the nearest frame, so float error in the quotient cannot drop one: 4.1 s gives 246
  // steps.
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) world->step(kFrame);
}

engine::GameObject& ScenarioTest::object(std::string_view name) {
  engine::GameObject* found = nullptr;
  int count = 0;
  for (engine::GameObject* o : world->objects())
    if (o->name() == name) {
      found = o;
      ++count;
    }
  EXPECT_EQ(count, 1) << "objects named \"" << name << "\"";
  // A reference needs an object, so finding none has to throw; with duplicates the test is marked
  // failed and the last match is returned.
  if (!found) throw std::runtime_error("no object named " + std::string(name));
  return *found;
}

void ScenarioTest::clickOn(std::string_view name) {
  engine::GameObject& target = object(name);
  ASSERT_TRUE(target.activeInTree()) << name << " is not shown";
  ASSERT_TRUE(engine::click(*world, target));
  world->step(kFrame);
}

void ScenarioTest::sitOnTheSpot(int day) {
  engine::Transform* spot = object("Day" + std::to_string(day)).transform().find("BeggingSpot");
  ASSERT_NE(spot, nullptr);
  engine::Transform& player = object("Player").transform();
  const glm::vec3 target = spot->position();
  glm::vec3 from = target - glm::normalize(spot->forward()) * 1.5f;
  from.y = player.position().y;
  player.setPosition(from);
  world->step(kFrame);
  auto* motor = player.gameObject().getComponent<kit::ThirdPersonController>();
  ASSERT_NE(motor, nullptr);
  // Feeds the way in thirtieths and stops as soon as the controller locks movement, which is taken
  // as sitting down.
  for (int i = 0; i < 30 && !motor->lockMovement; ++i) {
    motor->move((target - from) / 30.0f, kFrame);
    world->step(kFrame);
  }
  ASSERT_TRUE(motor->lockMovement) << "he did not sit down";
}

std::string ScenarioTest::errorLines() const {
  // Each distinct line once: a per-frame complaint would otherwise bury the others.
  std::set<std::string> seen;
  std::string out;
  for (const auto& line : log->lines())
    if (line.level == engine::LogLevel::Error && seen.insert(line.text).second) out += line.text + "\n";
  return out;
}

}  // namespace scenario
