// Day 1 played by someone who reads the objective, presses OK and then does nothing: the dialog
// comes after the wake-up, OK starts the clock, and the day runs out after its 90 s.
#include "game/core/GameTexts.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/LevelConstants.h"
#include "game/day/Countdown.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

std::string textOf(engine::GameObject& o) {
  auto* t = o.getComponent<engine::Text>();
  return t ? t->text() : "<no Text>";
}

TEST_F(ScenarioTest, DayOneShowsItsObjectiveThenTimesOutIntoTheReviveDialog) {
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");

  stepSeconds(3.9f);
  EXPECT_FALSE(object("ObjectiveDialog").activeLocally()) << "the wake-up comes first";
  EXPECT_FALSE(object("PauseButton").activeLocally());
  stepSeconds(0.2f);
  ASSERT_TRUE(object("ObjectiveDialog").activeInTree());
  EXPECT_TRUE(object("PauseButton").activeInTree());
  EXPECT_EQ(textOf(object("Objective")), game::findGameText(game::LevelConstants::levelObjective[0])->zh);
  EXPECT_EQ(textOf(object("Day")), "第 1 天");
  EXPECT_EQ(textOf(object("CoinCounter")), "0/50");
  EXPECT_FALSE(object("player_UI").activeLocally());
  EXPECT_FALSE(game::GameConstants::isGameStarted);

  // The clock does not run while the dialog is open.
  stepSeconds(5.0f);
  clickOn("OkButton");
  EXPECT_FALSE(object("ObjectiveDialog").activeLocally());
  EXPECT_TRUE(game::GameConstants::isGameStarted);
  EXPECT_TRUE(object("player_UI").activeInTree());
  stepSeconds(0.5f);
  auto* countdown = object("Timer").getComponent<game::Countdown>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_NEAR(countdown->timeLeft, 89.5f, 0.05f);
  EXPECT_EQ(textOf(object("Timer")).substr(0, 2), "1:");

  stepSeconds(88.5f);
  EXPECT_FALSE(object("ReviveDialog").activeLocally()) << "a second is left: " << textOf(object("Timer"));
  stepSeconds(1.5f);
  EXPECT_TRUE(object("ReviveDialog").activeInTree());
  EXPECT_TRUE(game::GameConstants::isPlayerDead);
  EXPECT_FALSE(object("player_UI").activeLocally());
  EXPECT_EQ(textOf(object("Timer")), "0:00");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ScenarioTest, TheObjectiveButtonReopensTheDialog) {
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  ASSERT_FALSE(object("ObjectiveDialog").activeLocally());
  clickOn("ObjectiveButton");
  EXPECT_TRUE(object("ObjectiveDialog").activeInTree());
  EXPECT_FALSE(object("player_UI").activeLocally());
  clickOn("OkButton");
  EXPECT_FALSE(object("ObjectiveDialog").activeLocally());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ScenarioTest, ThePauseDialogStopsTheClockAndResumes) {
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  stepSeconds(1.0f);
  clickOn("PauseButton");
  EXPECT_TRUE(object("PauseDialog").activeInTree());
  EXPECT_TRUE(game::GameConstants::isGamePause);
  EXPECT_FALSE(object("PauseHint").activeLocally());
  clickOn("ResumeButton");
  EXPECT_FALSE(object("PauseDialog").activeLocally());
  EXPECT_FALSE(game::GameConstants::isGamePause);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// The countdown's last seconds carry news: with 声音提示 on they are captioned as the clock turns.
TEST_F(ScenarioTest, WithSoundCuesOnTheLastSecondsOfTheDayAreCaptioned) {
  world->prefs().setInt(game::prefkeys::kSoundCues, 1);
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");
  stepSeconds(4.2f);
  clickOn("OkButton");
  stepSeconds(78.0f);
  EXPECT_FALSE(object("SoundCuePanel").activeInTree());
  stepSeconds(2.0f);
  ASSERT_TRUE(object("SoundCuePanel").activeInTree());
  EXPECT_EQ(object("Caption").getComponent<engine::Text>()->text(), "（时间快到了！）");
}

}  // namespace
}  // namespace scenario
