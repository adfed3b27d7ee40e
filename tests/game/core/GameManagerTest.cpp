/*
 * Checks the slot through which the game finds its registry: who takes it, when it empties and
 * what a lookup on an empty slot reports. The first registry holds it while it lives, and
 * unloading its scene frees it for the next. Some tests add the component by hand; one loads a
 * real scene file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/registerGameComponents.h"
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
  // Destroys the old registry with its scene, so the reference to it must not be used from here
  // on.
  world.unloadScene(*world.activeScene());
  step();
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);

  world.setActiveScene(world.createScene("Day again"));
  auto& fresh = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &fresh);
}

TEST_F(GameManagerTest, LoadingTheGameplaySceneAgainHandsTheSlotToTheNewRegistry) {
  // The loader needs this to turn the type name in the file into a component.
  game::registerGameComponents(world.registry());
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(assetRoot / "scenes" / "GamePlay.json")
      << R"({"objects": [{"name": "Registry", "components": [{"type": "GameManager"}]}]})";
  ASSERT_TRUE(scenes().loadScene("GamePlay"));
  step();
  GameManager* first = GameManager::_Instence.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().scene(), world.activeScene());

  ASSERT_TRUE(scenes().loadScene("GamePlay"));
  step();
  GameManager* second = GameManager::_Instence.get();
  ASSERT_NE(second, nullptr);
  // The scene is compared, not the two pointers, because a new registry may get the address of the
  // old one.
  EXPECT_EQ(second->gameObject().scene(), world.activeScene());
  EXPECT_EQ(world.findObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerTest, RegistrationHappensBeforeAnyFirstFrameOfTheScene) {
  // Inside one batch, as the scene loader creates a scene.
  world.beginBatch();
  auto& registry = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);
  world.endBatch();
  EXPECT_EQ(GameManager::_Instence.get(), &registry);
}

// The lookup returns null, so its users have to check the result.
TEST_F(GameManagerTest, UsersWithoutARegistryGetAnErrorLineNamingThem) {
  EXPECT_EQ(GameManager::instance(world, "SomeUser"), nullptr);
  EXPECT_TRUE(log->containsError("SomeUser"));
}

}  // namespace
