// The pause menu of the shipped gameplay scene, pressed like a player: restart and main menu
// each reach their scene behind the loading panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/day/GamePlayScript.h"
#include "game/frontend/LoadingScript.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using game::GameConstants;

class PauseMenuTest : public ScenarioTest {
 protected:
  // A day 5 that has been briefed and is running, with the pause dialog open.
  void pausedDay(int day) {
    GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.2f);
    clickOn("OkButton");
    ASSERT_TRUE(GameConstants::isGameStarted);
    clickOn("PauseButton");
    ASSERT_TRUE(GameConstants::isGamePause);
    ASSERT_TRUE(object("PauseDialog").activeLocally());
  }
  // A button of the pause dialog (the results panel has buttons of the same names).
  void press(const std::string& name) {
    engine::Transform* panel = object("PauseDialog").transform().find("Panel");
    ASSERT_NE(panel, nullptr);
    engine::Transform* button = panel->find(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(engine::click(*world, button->gameObject()));
    world->step(kFrame);
  }
  std::string activeScene() const { return world->activeScene() ? world->activeScene()->name : ""; }
  // Real seconds until the active scene is another one, or `limit`.
  float secondsUntilSceneChange(float limit) {
    const engine::Scene* before = world->activeScene();
    int frames = 0;
    while (world->activeScene() == before && frames < static_cast<int>(limit / kFrame)) {
      world->step(kFrame);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }
};

TEST_F(PauseMenuTest, RestartReloadsTheSameDayFromItsBriefing) {
  pausedDay(5);
  object("PauseHint");  // still there, hidden
  press("RestartButton");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_TRUE(object("LoadingPanel").activeLocally());
  EXPECT_LT(secondsUntilSceneChange(3.0f), 1.5f) << errorLines();
  EXPECT_EQ(activeScene(), "GamePlay");
  EXPECT_EQ(GameConstants::levelNo, 5);
  world->step(kFrame);
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_EQ(object("CoinCounter").getComponent<engine::Text>()->text(), "0/70");
  EXPECT_FALSE(object("LoadingPanel").activeLocally());
  stepSeconds(4.2f);
  EXPECT_TRUE(object("ObjectiveDialog").activeLocally());
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(PauseMenuTest, MainMenuLeavesNoDayChosenAndReachesTheMenu) {
  pausedDay(3);
  press("MainMenuButton");
  EXPECT_EQ(GameConstants::levelNo, 0);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(object("LoadingPanel").activeLocally());
  EXPECT_LT(secondsUntilSceneChange(3.0f), 1.5f) << errorLines();
  EXPECT_EQ(activeScene(), "MainMenu");
  EXPECT_EQ(GameConstants::levelNo, 0);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(PauseMenuTest, TheLoadingPanelShowsItsBarFillingOnTheWay) {
  pausedDay(1);
  press("RestartButton");
  auto* panel = object("LoadingPanel").getComponent<game::LoadingScript>();
  ASSERT_NE(panel, nullptr);
  stepSeconds(0.25f);
  EXPECT_EQ(activeScene(), "GamePlay");
  EXPECT_GT(panel->shownPercentage(), 0);
  EXPECT_LT(panel->shownPercentage(), 100);
  EXPECT_EQ(object("Percentage").getComponent<engine::Text>()->text(), std::to_string(panel->shownPercentage()) + "%");
}

TEST_F(PauseMenuTest, ResumeGoesBackToTheDayAtFullSpeed) {
  pausedDay(1);
  press("ResumeButton");
  EXPECT_FALSE(object("PauseDialog").activeLocally());
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace scenario
