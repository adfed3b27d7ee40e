// Two shipped gameplay scenes in one process, stepped side by side: a player's presses in one
// day leave the other day's flags, registry and clock alone.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Bootstrap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/Countdown.h"
#include "game/registry/GameManager.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using game::GameState;

// One game world with its own log, so that two can live in a test at once. Construction leaves the
// scene loaded but not stepped; the caller supplies the frames.
struct Day {
  std::unique_ptr<engine::World> world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();

  explicit Day(int day) {
    world->log().addSink(log);
    world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 1);
    // Set through this world's own state before the load, so the starting scene finds its day
    // number there.
    GameState::of(*world).levelNo = day;
    EXPECT_TRUE(world->system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  }
  GameState& state() { return GameState::of(*world); }
  // Gives the first match or null, without the check for duplicates that ScenarioTest::object
  // makes.
  engine::GameObject* find(const std::string& name) {
    for (engine::GameObject* o : world->objects())
      if (o->name() == name) return o;
    return nullptr;
  }
  // Steps this world alone, so each press moves it one frame further than the other day.
  void press(const std::string& name) {
    engine::GameObject* target = find(name);
    ASSERT_NE(target, nullptr) << name;
    ASSERT_TRUE(target->activeInTree()) << name << " is not shown";
    ASSERT_TRUE(engine::click(*world, *target));
    world->step(kFrame);
  }
  float timeLeft() { return world->findObjectOfType<game::Countdown>()->timeLeft; }
  std::string errorLines() const {
    std::string out;
    for (const auto& line : log->lines())
      if (line.level == engine::LogLevel::Error) out += line.text + "\n";
    return out;
  }
};

void stepBoth(Day& a, Day& b, float seconds) {
  // Adding 0.5 rounds to the nearest frame: 4.2 s is 252 steps, and a quotient a hair under 252
  // would otherwise be cut to 251.
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
    a.world->step(kFrame);
    b.world->step(kFrame);
  }
}

TEST(TwoWorldsScene, APlayersPressesInOneDayLeaveTheOtherAlone) {
  Day coins(1);    // a 90-second coin day
  Day garbage(2);  // an 80-second item day
  stepBoth(coins, garbage, 4.2f);
  EXPECT_NE(game::GameManager::instance(*coins.world, "test"), game::GameManager::instance(*garbage.world, "test"));

  coins.press("OkButton");
  EXPECT_TRUE(coins.state().isGameStarted);
  EXPECT_FALSE(garbage.state().isGameStarted) << "the other day is still at its briefing";
  stepBoth(coins, garbage, 2.0f);
  // Two seconds should have run off the 90, so a limit of 89 leaves about a second to spare.
  EXPECT_LT(coins.timeLeft(), 89.0f);
  EXPECT_FLOAT_EQ(garbage.timeLeft(), 80.0f);

  coins.press("PauseButton");
  EXPECT_TRUE(coins.state().isGamePause);
  garbage.press("OkButton");
  EXPECT_FALSE(garbage.state().isGamePause);
  // Read after the other day's press, which does not step this world, so the paused clock has had
  // no frame since its own press.
  const float pausedAt = coins.timeLeft();
  stepBoth(coins, garbage, 2.0f);
  EXPECT_FLOAT_EQ(coins.timeLeft(), pausedAt) << "paused";
  EXPECT_LT(garbage.timeLeft(), 79.0f) << "the other day runs on";
  EXPECT_EQ(coins.state().levelNo, 1);
  EXPECT_EQ(garbage.state().levelNo, 2);
  EXPECT_EQ(coins.errorLines(), "");
  EXPECT_EQ(garbage.errorLines(), "");
}

}  // namespace
}  // namespace scenario
