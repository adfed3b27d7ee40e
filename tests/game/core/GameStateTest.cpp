// Each world keeps its own game state: two worlds stepped side by side never see each other's
// flags, registry, sound switch or reward event, and a new world starts as a fresh process does.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SoundMangerScript.h"
#include "game/day/Countdown.h"
#include "game/player/SliderArrow.h"
#include "game/results/GameOverScript.h"

namespace {

using game::GameConstants;
using game::GameState;

constexpr float kFrame = 1.0f / 60.0f;

// A world with a day's countdown and a registry, for the day `day`.
struct DayWorld {
  engine::World world;
  game::Countdown* countdown = nullptr;
  game::GameManager* registry = nullptr;

  explicit DayWorld(int day) {
    engine::installEngineSystems(world);
    GameState::of(world).levelNo = day;
    engine::World::Running running(world);
    countdown = &world.createObject("Countdown").addComponent<game::Countdown>();
    countdown->text = world.createObject("Timer").addComponent<engine::Text>();
    countdown->gameOverScript = world.createObject("Results").addComponent<game::GameOverScript>();
    registry = &world.createObject("GameManager").addComponent<game::GameManager>();
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
};

TEST(GameState, TwoWorldsSideBySideKeepTheirFlagsApart) {
  DayWorld a(2);  // an 80-second day
  DayWorld b(6);  // a 120-second day
  GameState::of(a.world).isGameStarted = true;
  for (int second = 0; second < 2; ++second) {
    a.step(60);
    b.step(60);
  }
  EXPECT_NEAR(a.countdown->timeLeft, 78.0f, 0.05f) << "the started day counts down";
  EXPECT_FLOAT_EQ(b.countdown->timeLeft, 120.0f) << "the other world's day has not started";

  // Pausing through the static names while one world runs pauses that world only.
  {
    engine::World::Running running(a.world);
    GameConstants::isGamePause = true;
    GameConstants::levelNo += 1;
  }
  {
    engine::World::Running running(b.world);
    GameConstants::isGameStarted = true;
  }
  a.step(60);
  b.step(60);
  EXPECT_NEAR(a.countdown->timeLeft, 78.0f, 0.05f) << "paused";
  EXPECT_NEAR(b.countdown->timeLeft, 119.0f, 0.05f);
  EXPECT_TRUE(GameState::of(a.world).isGamePause);
  EXPECT_FALSE(GameState::of(b.world).isGamePause);
  EXPECT_EQ(GameState::of(a.world).levelNo, 3);
  EXPECT_EQ(GameState::of(b.world).levelNo, 6);

  // A reset in one world leaves the other alone.
  {
    engine::World::Running running(b.world);
    GameConstants::ResetAllStatic();
  }
  EXPECT_EQ(GameState::of(b.world).levelNo, 0);
  EXPECT_EQ(GameState::of(a.world).levelNo, 3);
  EXPECT_TRUE(GameState::of(a.world).isGamePause);
}

TEST(GameState, EachWorldFindsItsOwnRegistryAndSoundSwitch) {
  DayWorld a(1);
  DayWorld b(1);
  EXPECT_EQ(game::GameManager::instance(a.world, "test"), a.registry);
  EXPECT_EQ(game::GameManager::instance(b.world, "test"), b.registry);
  {
    engine::World::Running running(b.world);
    EXPECT_EQ(game::GameManager::_Instence.get(), b.registry);
  }

  auto& sound = a.world.createObject("Sound").addComponent<game::SoundMangerScript>();
  sound.MuteCompleteAudio();
  EXPECT_TRUE(GameState::of(a.world).AudioOn_OFF);
  EXPECT_FALSE(GameState::of(b.world).AudioOn_OFF);
  {
    engine::World::Running running(a.world);
    EXPECT_TRUE(game::SoundMangerScript::AudioOn_OFF);
  }
}

TEST(GameState, EachWorldHasItsOwnRewardEvent) {
  engine::World a;
  engine::World b;
  int rewardsInA = 0;
  engine::ScopedConnection inA;
  {
    engine::World::Running running(a);
    inA = game::SliderArrow::_OnGetReward().connect([&] { ++rewardsInA; });
  }
  {
    engine::World::Running running(b);
    game::SliderArrow::_OnGetReward().invoke();
    EXPECT_EQ(game::SliderArrow::_OnGetReward().size(), 0u);
  }
  EXPECT_EQ(rewardsInA, 0);
  {
    engine::World::Running running(a);
    game::SliderArrow::_OnGetReward().invoke();
  }
  EXPECT_EQ(rewardsInA, 1);
}

TEST(GameState, ANewWorldStartsAsAFreshProcess) {
  {
    engine::World old;
    GameConstants::isGameOver = true;
    GameConstants::isPlayerDead = true;
    GameConstants::levelNo = 9;
    game::SoundMangerScript::AudioOn_OFF = true;
    game::SliderArrow::_OnGetReward().connect([] {});
  }
  engine::World fresh;
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_EQ(GameConstants::levelNo, 1);
  EXPECT_FALSE(game::SoundMangerScript::AudioOn_OFF);
  EXPECT_FALSE(game::GameManager::_Instence);
  EXPECT_EQ(game::SliderArrow::_OnGetReward().size(), 0u);
}

TEST(GameState, ReachingAFlagWithNoRunningWorldIsAProgrammersError) {
  engine::World a;
  engine::World b;
  // Two worlds alive and neither in a frame: the static names have no world to stand for. A
  // debug build stops there; otherwise the line says so and neither world is touched.
#ifdef NDEBUG
  testing::internal::CaptureStderr();
  GameConstants::levelNo = 5;
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("no running world"), std::string::npos) << console;
#else
  EXPECT_DEATH(GameConstants::levelNo = 5, "no running world");
#endif
  EXPECT_EQ(GameState::of(a).levelNo, 1);
  EXPECT_EQ(GameState::of(b).levelNo, 1);
}

}  // namespace
