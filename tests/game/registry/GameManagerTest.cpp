/*
 * Checks who holds the static slot GameManager::_Instence. The first registry created takes it, a
 * second one leaves it alone, and unloading the scene frees it for the next. Most tests add bare
 * registries to the fixture's world, while one loads a complete scene from JSON twice to cover the
 * real loading path. The slot is filled on creation, or at the end of the batch if one is open.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/registerEngineComponents.h"
#include "game/registry/GameManager.h"
#include "game/registerGameComponents.h"
#include "kit/registerKitComponents.h"
#include "tests/game/ResultsParts.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/game/day/DayDriverParts.h"

namespace {

using game::GameManager;

// Adds no registry of its own, so the slot is empty when a test begins.
class GameManagerTest : public daytest::GameplayFixture {};

// A gameplay scene holding a registry with every reference it requires, and nothing else.
const std::string kRegistryScene = R"({"objects": [
  {"name": "Registry", "components": [{"type": "GameManager", "fields": {
    "_vTPCamera": "camera", "_vTPSAnimator": "player", "_vHUDControl": "hud", "_gamePlayScript": "driver",
    "_gameOverScript": "results", "_tpsPlayerContoller": "player", "_garbageItemUIScript": "results",
    "_loadingScript": "results", "_soundManager": "sound", "garabageCollector_UI": "panel", "player_UI": "panel",
    "gameOver_UI": "panel", "loading_UI": "panel", "pauseDialog_UI": "panel", "rateUs_UI": "panel",
    "reviveDialog_UI": "panel", "arrow_UI": "panel", "garbageOpen_Button": "panel",
    "controllerAction_Button": "panel", "action_Button": "panel", "pause_Button": "panel",
    "GO_Next_Button": "panel", "pennyButton": "panel", "cash_Text": "label", "time_Text": "label",
    "_policeContainerScript": "police"}}]},
  {"name": "Police", "id": "police", "components": [{"type": "PoliceContainer", "fields": {"tpsControler": "player"}}]},
  {"name": "Camera", "id": "camera", "components": [{"type": "ThirdPersonCamera"}]},
  {"name": "Hud", "id": "hud", "components": [{"type": "Text"}, {"type": "HudMessages", "fields": {"text": "hud"}}]},
  )" + daytest::dayDriverSceneObjects("driver", false) + R"(,
  {"name": "Results", "id": "results", "components": [{"type": "GameOverScript", "fields": {
    "gameOverTitle_text": "label", "go_TotalCash_Text": "label", "dayReport": "report", "saveFailedLine": "label"}}]},
  )" + gametest::dayReportSceneObjects("report") + R"(,
  {"name": "Player", "id": "player", "components": [{"type": "TpsPlayerController", "fields": {
    "hunger_image": "bar", "thust_image": "bar"}}, {"type": "Animator"}]},
  {"name": "Bar", "id": "bar", "components": [{"type": "Image"}]},
  {"name": "Sound", "id": "sound", "components": [{"type": "SoundMangerScript"}]},
  {"name": "Panel", "id": "panel", "active": false},
  {"name": "Label", "id": "label", "components": [{"type": "Text"}]}
]})";

TEST_F(GameManagerTest, TheFirstRegistryOfASceneTakesTheSlotAtCreation) {
  auto& first = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &first);
  // Both registries are in the same scene and alive together, so only the order of creation
  // decides.
  auto& second = object("SecondRegistry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &first);
  (void)second;
}

TEST_F(GameManagerTest, AReloadedSceneHandsTheSlotToItsNewRegistry) {
  auto& old = object("Registry").addComponent<GameManager>();
  ASSERT_EQ(GameManager::_Instence.get(), &old);
  world.unloadScene(*world.activeScene());
  // The slot is read after a full step, once the unload has had a frame to complete. It then reads
  // as null and not as a pointer to the destroyed registry.
  step();
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);

  // The old scene is gone, so a new one is made active before the next registry is created.
  world.setActiveScene(world.createScene("Day again"));
  auto& fresh = object("Registry").addComponent<GameManager>();
  EXPECT_EQ(GameManager::_Instence.get(), &fresh);
}

TEST_F(GameManagerTest, LoadingTheGameplaySceneAgainHandsTheSlotToTheNewRegistry) {
  // The scene file names its components as strings, so the engine, kit and game types have to be
  // registered before loading.
  engine::registerEngineComponents(world.registry());
  kit::registerKitComponents(world.registry());
  game::registerGameComponents(world.registry());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadScene reads it.
  std::ofstream(assetRoot / "scenes" / "GamePlay.json")
      << kRegistryScene;
  ASSERT_TRUE(scenes().loadScene("GamePlay"));
  step();
  GameManager* first = GameManager::_Instence.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().scene(), world.activeScene());

  ASSERT_TRUE(scenes().loadScene("GamePlay"));
  step();
  // Comparing this pointer with the first would prove little, since a new object may reuse a freed
  // address. Its scene and the count of one show that the old registry is gone.
  GameManager* second = GameManager::_Instence.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().scene(), world.activeScene());
  EXPECT_EQ(world.findObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerTest, RegistrationHappensBeforeAnyFirstFrameOfTheScene) {
  // Inside one batch, as the scene loader creates a scene.
  world.beginBatch();
  auto& registry = object("Registry").addComponent<GameManager>();
  // Inside the batch the component exists but has not registered yet. It does so when the batch
  // ends, and no step runs before the second check, so registration precedes the first frame.
  EXPECT_EQ(GameManager::_Instence.get(), nullptr);
  world.endBatch();
  EXPECT_EQ(GameManager::_Instence.get(), &registry);
}

TEST_F(GameManagerTest, UsersWithoutARegistryGetAnErrorLineNamingThem) {
  // A missing registry gives null and a log line, not an exception, so callers have to test the
  // result. The name passed in is what identifies the caller in the log.
  EXPECT_EQ(GameManager::instance(world, "SomeUser"), nullptr);
  EXPECT_TRUE(log->containsError("SomeUser"));
}

}  // namespace
