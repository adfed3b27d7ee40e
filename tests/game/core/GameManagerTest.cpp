#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "tests/game/core/GameplayFixture.h"

namespace {

using game::GameManager;

class GameManagerTest : public daytest::GameplayFixture {};

TEST_F(GameManagerTest, TheFirstRegistryOfASceneTakesTheSlotAtCreation) {
  auto& first = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &first);
  auto& second = object("SecondRegistry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &first);
  (void)second;
}

TEST_F(GameManagerTest, AReloadedSceneHandsTheSlotToItsNewRegistry) {
  auto& old = object("Registry").addComponent<GameManager>();
  ASSERT_EQ(GameManager::_Instence.get(), &old);
  world.unloadScene(*world.activeScene());
  step();
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);

  world.setActiveScene(world.createScene("Day again"));
  auto& fresh = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &fresh);
}

TEST_F(GameManagerTest, RegistrationHappensBeforeAnyFirstFrameOfTheScene) {
  // Inside one batch, as the scene loader creates a scene.
  world.beginBatch();
  auto& registry = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);
  world.endBatch();
  EXPECT_EQ(GameManager::_Instence.get(), &registry);
}

TEST_F(GameManagerTest, UsersWithoutARegistryGetAnErrorLineNamingThem) {
  EXPECT_EQ(GameManager::instance(world, "SomeUser"), nullptr);
  EXPECT_TRUE(log->containsError("SomeUser"));
}

}  // namespace
