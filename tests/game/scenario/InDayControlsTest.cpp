// The in-day controls of the shipped gameplay scene, used like a player: the back key, the
// first-day tutorial, the keyboard standing in for the stick, and the character's death.
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "engine/ui/UiSystem.h"
#include "game/results/GameOverScript.h"
#include "game/core/PreferenceKeys.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using engine::Key;
using game::GameConstants;

class InDayControlsTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.2f);
  }
  void tapKey(Key key) {
    world->input().pressKey(key);
    world->step(kFrame);
    world->input().releaseKey(key);
    world->step(kFrame);
  }
  // How far the player walks while the key is held for `seconds`.
  float walkedWhileHolding(Key key, float seconds) {
    const glm::vec3 from = object("Player").transform().position();
    world->input().pressKey(key);
    stepSeconds(seconds);
    world->input().releaseKey(key);
    world->step(kFrame);
    const glm::vec3 to = object("Player").transform().position();
    return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
  }
  bool shown(std::string_view name) { return object(name).activeInTree(); }
};

TEST_F(InDayControlsTest, TheBackKeyPausesARunningDayAndClosesThePauseDialog) {
  startDay(1);
  tapKey(Key::Escape);  // the objective dialog covers the pause button: nothing happens
  EXPECT_FALSE(GameConstants::isGamePause);
  clickOn("OkButton");
  tapKey(Key::Escape);
  EXPECT_TRUE(GameConstants::isGamePause);
  EXPECT_TRUE(shown("PauseDialog"));
  EXPECT_EQ(world->time().timeScale(), 0.001f);
  EXPECT_FALSE(shown("PauseHint"));
  tapKey(Key::Escape);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown("PauseDialog"));
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(InDayControlsTest, TheKeyboardWalksHimOnlyWhileTheControlsAreShown) {
  GameConstants::levelNo = 2;
  loadScene("GamePlay");
  world->step(kFrame);  // the first frame puts him on the day's spawn
  EXPECT_LT(walkedWhileHolding(Key::W, 1.0f), 0.05f) << "waking up";
  stepSeconds(3.5f);
  ASSERT_TRUE(shown("ObjectiveDialog"));
  EXPECT_LT(walkedWhileHolding(Key::W, 1.0f), 0.05f) << "briefing";
  clickOn("OkButton");
  EXPECT_GT(walkedWhileHolding(Key::W, 1.0f), 1.0f) << "running";
  clickOn("PauseButton");
  clickOn("ResumeButton");
  clickOn("ObjectiveButton");  // the objective again: the controls go while it is read
  EXPECT_LT(walkedWhileHolding(Key::W, 1.0f), 0.05f) << "objective shown again";
}

TEST_F(InDayControlsTest, TheFirstDayEverShowsTheTutorialHandUntilItIsFinished) {
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  startDay(1);
  clickOn("OkButton");
  EXPECT_TRUE(GameConstants::isGameStarted);
  EXPECT_TRUE(shown("TutorialPanel"));
  EXPECT_FALSE(shown("player_UI"));
  // The hand glides from the stick upwards for 3 s, rests, jumps back at 4.1 s and starts over.
  engine::Transform& hand = object("Hand").transform();
  const glm::vec3 start = hand.position();
  stepSeconds(3.2f);
  EXPECT_GT(hand.position().y - start.y, 20.0f);  // screen pixels
  stepSeconds(0.9f);
  EXPECT_LT(glm::distance(hand.position(), start), 1.0f);
  EXPECT_LT(walkedWhileHolding(Key::W, 0.5f), 0.05f);

  clickOn("FinishButton");
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_TRUE(shown("player_UI"));
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kPlayerFirstTime), 1);
  EXPECT_GT(walkedWhileHolding(Key::W, 1.0f), 1.0f);
  EXPECT_EQ(errorLines(), "");
}

// The tutorial is the dialog on top: the back key finishes it as its button does, and never
// opens the pause dialog underneath it, where its resume could not be reached.
TEST_F(InDayControlsTest, TheBackKeyOverTheTutorialFinishesIt) {
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  startDay(1);
  clickOn("OkButton");
  ASSERT_TRUE(shown("TutorialPanel"));
  tapKey(Key::Escape);
  EXPECT_FALSE(shown("PauseDialog"));
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_TRUE(shown("player_UI"));
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kPlayerFirstTime), 1);
  EXPECT_GT(walkedWhileHolding(Key::W, 1.0f), 1.0f);
  // With it gone, the key pauses the day again.
  tapKey(Key::Escape);
  EXPECT_TRUE(shown("PauseDialog"));
  EXPECT_EQ(errorLines(), "");
}

TEST_F(InDayControlsTest, ATutorialFinishedBeforeIsNotShownAgain) {
  startDay(3);
  clickOn("OkButton");
  EXPECT_FALSE(shown("TutorialPanel"));
  EXPECT_TRUE(shown("player_UI"));
}

TEST_F(InDayControlsTest, AKilledCharacterSeesTheFailedPanelAndCanRestart) {
  startDay(3);
  clickOn("OkButton");
  auto* controller = object("Player").getComponent<kit::ThirdPersonController>();
  ASSERT_NE(controller, nullptr);
  controller->takeDamage(1000.0f);
  ASSERT_TRUE(controller->isDead());
  world->step(kFrame);
  EXPECT_FALSE(shown("player_UI"));
  stepSeconds(2.1f);
  ASSERT_TRUE(shown("ResultsPanel"));
  EXPECT_TRUE(GameConstants::levelFailed);
  game::GameManager* registry = game::GameManager::_Instence.get();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->_gameOverScript->gameOverTitle_text->text(), "任务失败");
  EXPECT_FALSE(object("NextButton").activeLocally());
  // The way out works: restart plays day 3 again.
  engine::Transform* buttons = object("ResultsPanel").transform().find("Panel")->find("Buttons");
  ASSERT_NE(buttons, nullptr);
  engine::Transform* restart = buttons->find("RestartButton");
  ASSERT_NE(restart, nullptr);
  // The two buttons left close up in the middle of the panel: no empty slot between them.
  world->step(kFrame);
  const engine::Rect panel = engine::screenRectOf(buttons->parent()->gameObject());
  const engine::Rect menu = engine::screenRectOf(buttons->find("MainMenuButton")->gameObject());
  const engine::Rect again = engine::screenRectOf(restart->gameObject());
  EXPECT_NEAR((menu.x + again.x + again.width) * 0.5f, panel.x + panel.width * 0.5f, 1.0f);
  EXPECT_LT(again.x - (menu.x + menu.width), 60.0f);
  ASSERT_TRUE(engine::click(*world, restart->gameObject()));
  const engine::Scene* before = world->activeScene();
  stepSeconds(2.5f);
  EXPECT_NE(world->activeScene(), before);
  EXPECT_EQ(GameConstants::levelNo, 3);
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
