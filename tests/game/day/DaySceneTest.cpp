// The day's components as a scene file wires them: fields by name, per-day lists, references
// into the registry, and buttons bound to the drivers' operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/GameTexts.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/day/Countdown.h"
#include "game/day/GamePlayScript.h"
#include "game/registerGameComponents.h"
#include "kit/registerKitComponents.h"
#include "tests/game/ResultsParts.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/game/day/DayDriverParts.h"

namespace {

using game::GameConstants;

// Builds the whole scene as one JSON text. Fields and buttons refer to objects by id, not by name,
// and the registry at the top names objects that come further down, so references can be resolved
// only once the objects exist. Ids must be unique across the joined pieces; those from the day
// driver's helper start with "day_", apart from the "driver" id passed in, so the ids written here
// keep off that prefix.
std::string daySceneText() {
  // The inserted object lists carry no comma at either end, so the commas around them are written
  // in the surrounding text. Dropping or doubling one makes the JSON invalid and load() fail.
  return R"({"objects": [
    {"name": "GameManager", "id": "gm", "components": [{"type": "GameManager", "fields": {
      "_gamePlayScript": "driver", "_gameOverScript": "results", "_tpsPlayerContoller": "player",
      "_soundManager": "sound", "_vTPSAnimator": "player",
      "player_UI": "playerUI", "gameOver_UI": "gameOverUI", "pauseDialog_UI": "pauseDialog",
      "reviveDialog_UI": "revive", "arrow_UI": "arrowUI", "pause_Button": "pauseButton",
      "GO_Next_Button": "next", "controllerAction_Button": "action", "garabageCollector_UI": "garbage",
      "cash_Text": "cash", "time_Text": "clock", "_vTPCamera": "camera", "_vHUDControl": "hud",
      "_garbageItemUIScript": "results", "_loadingScript": "results", "loading_UI": "loadingUI",
      "rateUs_UI": "rateUs", "garbageOpen_Button": "garbageOpen", "action_Button": "action",
      "pennyButton": "penny", "_policeContainerScript": "police"}}]},
    {"name": "Police", "id": "police", "components": [{"type": "PoliceContainer", "fields": {
      "tpsControler": "player"}}]},
    {"name": "Camera", "id": "camera", "components": [{"type": "ThirdPersonCamera"}]},
    {"name": "Hud", "id": "hud", "components": [{"type": "Text"}, {"type": "HudMessages", "fields": {"text": "hud"}}]},
    {"name": "LoadingUI", "id": "loadingUI", "active": false}, {"name": "RateUs", "id": "rateUs", "active": false},
    {"name": "GarbageOpen", "id": "garbageOpen", "active": false}, {"name": "Penny", "id": "penny", "active": false},
    )" + daytest::dayDriverSceneObjects("driver") + R"(,
    {"name": "Results", "id": "results", "components": [{"type": "GameOverScript", "fields": {
      "gameOverTitle_text": "title", "go_TotalCash_Text": "totalCash", "dayReport": "report", "saveFailedLine": "title"}}]},
    )" + gametest::dayReportSceneObjects("report") + R"(,
    {"name": "Player", "id": "player", "components": [{"type": "TpsPlayerController", "fields": {
      "hunger_image": "hungerBar", "thust_image": "thirstBar"}}, {"type": "Animator"}]},
    {"name": "HungerBar", "id": "hungerBar", "components": [{"type": "Image"}]},
    {"name": "ThirstBar", "id": "thirstBar", "components": [{"type": "Image"}]},
    {"name": "Sound", "id": "sound", "components": [{"type": "AudioSource", "fields": {"playOnCreate": false}},
                                                 {"type": "SoundMangerScript"}]},
    {"name": "Timer", "id": "timer", "components": [{"type": "Text"}, {"type": "Countdown", "fields": {
      "text": "timer", "gameOverScript": "results"}}]},
    {"name": "PauseButton", "id": "pauseButton", "active": false, "components": [{"type": "Button", "fields": {
      "onClick": [{"target": "driver", "op": "PauseButton_OnClick"}]}}]},
    {"name": "OkButton", "id": "ok", "components": [{"type": "Button", "fields": {
      "onClick": [{"target": "driver", "component": "GamePlayScript", "op": "OkButton_OnClick"}]}}]},
    {"name": "CoinSound", "id": "coinButton", "components": [{"type": "Button", "fields": {
      "onClick": [{"target": "sound", "op": "PlayAudioClip", "arg": "coincollect"}]}}]},
    {"name": "PlayerUI", "id": "playerUI"}, {"name": "GameOverUI", "id": "gameOverUI", "active": false},
    {"name": "PauseDialog", "id": "pauseDialog", "active": false}, {"name": "Revive", "id": "revive", "active": false},
    {"name": "ArrowUI", "id": "arrowUI", "active": false}, {"name": "Next", "id": "next"},
    {"name": "Action", "id": "action"}, {"name": "Garbage", "id": "garbage"},
    {"name": "Cash", "id": "cash", "components": [{"type": "Text"}]},
    {"name": "Clock", "id": "clock", "components": [{"type": "Text"}]},
    {"name": "Title", "id": "title", "components": [{"type": "Text"}]},
    {"name": "TotalCash", "id": "totalCash", "components": [{"type": "Text"}]}]})";
}

// Unlike GameplayFixture, this one creates its objects from scene text, so it also covers field
// names, type names and button bindings. Loading is left to the test, which can set the day and
// the preferences first.
class DaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installEngineSystems(world);
    // The component types must be registered before load(), because the scene text refers to them
    // by type name.
    engine::registerEngineComponents(world.registry());
    kit::registerKitComponents(world.registry());
    game::registerGameComponents(world.registry());
    game::installGameTexts(world);
    world.log().addSink(log);
  }

  bool load() {
    engine::SceneLoader loader(world);
    // The text comes from memory; the path given beside it is just the name it is parsed under. An
    // empty parse result ends the next line early, before it is dereferenced.
    auto parsed = loader.parse(daySceneText(), "scenes/GamePlay.json");
    return parsed && loader.instantiate(*parsed, world.createScene("GamePlay"));
  }
  // Finds a component by its object's name, not its id: the driver is "GamePlay" here though its
  // id is "driver". With duplicate names the last object found wins. The object and the component
  // must both exist, since neither pointer is checked.
  template <class T>
  T& component(const std::string& name) {
    engine::GameObject* o = nullptr;
    for (auto* candidate : world.objects())
      if (candidate->name() == name) o = candidate;
    return *o->getComponent<T>();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
  }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
};

TEST_F(DaySceneTest, AnAuthoredDayLoadsWiresAndPlays) {
  // The day and the cash are set before loading, so the components find them when they start.
  GameConstants::levelNo = 5;
  world.prefs().setInt("cash", 30);
  // Stops the test on failure, because the lookups below would dereference missing objects.
  ASSERT_TRUE(load());
  for (const auto& line : log->lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // The registry has to be reachable through its static instance right after loading, before a
  // frame has run.
  ASSERT_NE(game::GameManager::_Instence.get(), nullptr);
  step();

  auto& driver = component<game::GamePlayScript>("GamePlay");
  // Day 5 is index 4 in the per-day lists.
  EXPECT_TRUE(driver.LevelsObject[4]->activeLocally());
  EXPECT_EQ(component<engine::Text>("DayCaption").text(), "第 5 天");
  EXPECT_EQ(component<engine::Text>("Cash").text(), "$30");
  // The 70 is day 5's penny goal from the level table, and the 110 seconds below are its time
  // limit.
  EXPECT_EQ(component<engine::Text>("Pennies").text(), "0/70");
  // In the scene text day d's spawn point stands at x = d, so day 5 gives 5; the driver built in
  // code spaces them ten apart and would give 40. Going through the registry's reference also
  // proves that it was wired to the player.
  EXPECT_EQ(component<game::GameManager>("GameManager")._tpsPlayerContoller->transform().position().x, 5.0f);
  EXPECT_EQ(component<game::Countdown>("Timer").timeLeft, 110.0f);

  // With the step above this makes 243 frames, a little over four seconds, by which time the
  // objective dialog must be open.
  step(4 * 60 + 2);
  ASSERT_TRUE(driver.objective_Dialog->activeLocally());
  // The click is invoked directly, so no pointer input or layout is involved. This binding names
  // the component on its target, while the pause button's gives only the target and the operation,
  // so both forms are covered.
  component<engine::Button>("OkButton").onClick.invoke();
  EXPECT_TRUE(GameConstants::isGameStarted);
  component<engine::Button>("PauseButton").onClick.invoke();
  EXPECT_TRUE(GameConstants::isGamePause);
  // The button is inactive in the scene text, so finding it active shows that it was switched on
  // during play and that pausing does not hide it.
  EXPECT_TRUE(component<engine::Button>("PauseButton").gameObject().activeLocally());
  component<engine::Button>("CoinSound").onClick.invoke();
  // This binding passes a text argument, the clip name, to the sound manager. The check is
  // indirect: it looks for the absence of the message about a missing clip.
  EXPECT_FALSE(log->containsInfo("There is no audio Clip to play"));
}

}  // namespace
