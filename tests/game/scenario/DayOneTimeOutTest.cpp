// Day 1 played by someone who reads the objective, presses OK and then does nothing: the dialog
// comes after the wake-up, OK starts the clock, and the day runs out after its 90 s.
#include "game/core/GameTexts.h"
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/Countdown.h"
#include "game/day/GamePlayScript.h"
#include "game/player/TpsPlayerController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// A missing Text component yields a placeholder string instead of a null dereference, so the
// comparison fails with a readable value.
std::string textOf(engine::GameObject& o) {
  auto* t = o.getComponent<engine::Text>();
  return t ? t->text() : "<no Text>";
}

TEST_F(ScenarioTest, DayOneShowsItsObjectiveThenTimesOutIntoTheReviveDialog) {
  // The day is chosen before the load because the scene sets itself up for the day it finds here.
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");

  // This step and the 0.2 s one below bracket the end of the wake-up: still hidden at 3.9 s, open
  // by 4.1 s. The other tests step at least 4.1 s before pressing OK for the same reason.
  stepSeconds(3.9f);
  EXPECT_FALSE(object("ObjectiveDialog").activeLocally()) << "the wake-up comes first";
  EXPECT_FALSE(object("PauseButton").activeLocally());
  stepSeconds(0.2f);
  ASSERT_TRUE(object("ObjectiveDialog").activeInTree());
  EXPECT_TRUE(object("PauseButton").activeInTree());
  // The objectives are indexed from zero, so day 1 reads entry 0.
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
  // 90 s less the half second stepped since OK. Had the five seconds behind the open dialog
  // counted too, this would read about 84.5.
  EXPECT_NEAR(countdown->timeLeft, 89.5f, 0.05f);
  EXPECT_EQ(textOf(object("Timer")).substr(0, 2), "1:");

  // 0.5 + 88.5 makes 89 s of play, one second short of the end; the 1.5 s after it reach 90.5 s,
  // just past it.
  stepSeconds(88.5f);
  EXPECT_FALSE(object("ReviveDialog").activeLocally()) << "a second is left: " << textOf(object("Timer"));
  stepSeconds(1.5f);
  EXPECT_TRUE(object("ReviveDialog").activeInTree());
  EXPECT_TRUE(game::GameConstants::isPlayerDead);
  EXPECT_FALSE(object("player_UI").activeLocally());
  EXPECT_EQ(textOf(object("Timer")), "0:00");
  EXPECT_EQ(errorLines(), "");
}

// A player new to the game reads the tutorial after OK: the day's 90 s start when he closes it.
TEST_F(ScenarioTest, AFreshStoresDayOneTimesOutNinetySecondsAfterTheTutorialIsClosed) {
  // With this preference at 0, OK leads into the tutorial instead of straight into the running
  // day, so it has to be stored before OK is pressed.
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  ASSERT_TRUE(object("TutorialPanel").activeInTree());
  auto* countdown = object("Timer").getComponent<game::Countdown>();
  auto* player = object("Player").getComponent<game::TpsPlayerController>();
  ASSERT_NE(countdown, nullptr);
  ASSERT_NE(player, nullptr);
  stepSeconds(12.0f);  // reading
  // Compared with the full 90 rather than a range near it: even one frame of countdown during the
  // reading would show.
  EXPECT_FLOAT_EQ(countdown->timeLeft, 90.0f) << "the clock waits while the tutorial is up";
  EXPECT_FLOAT_EQ(player->currentHunger, player->maxHunger) << "and so do the needs";
  EXPECT_FLOAT_EQ(player->currentThust, player->maxThust);
  clickOn("FinishButton");
  EXPECT_FALSE(object("TutorialPanel").activeLocally());
  // This second counts towards the 90: with the 88.5 s below it makes 89.5 s, so the day must
  // still be running, and the last step takes it to 90.5 s.
  stepSeconds(1.0f);
  EXPECT_LT(player->currentThust, player->maxThust);
  stepSeconds(88.5f);
  EXPECT_FALSE(object("ReviveDialog").activeLocally()) << "a second is left: " << textOf(object("Timer"));
  stepSeconds(1.0f);
  EXPECT_TRUE(object("ReviveDialog").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

// Pausing and resuming while the tutorial is up does not start the clock under it.
TEST_F(ScenarioTest, ThePauseAndItsResumeLeaveTheTutorialsHoldOnTheClock) {
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  auto* driver = object("GamePlayScript").getComponent<game::GamePlayScript>();
  ASSERT_NE(driver, nullptr);
  // The handlers are called directly, so the test does not depend on the buttons being within
  // reach while the tutorial covers the screen.
  driver->PauseButton_OnClick();
  driver->ResumeButton_OnClick();
  stepSeconds(3.0f);
  // Resuming may release only the pause's own hold. If it released the tutorial's as well, the
  // three seconds would leave about 87.
  EXPECT_FLOAT_EQ(object("Timer").getComponent<game::Countdown>()->timeLeft, 90.0f);
}

// One day and the exact goal line its tutorial must show.
struct TutorialDayCase {
  int day;
  const char* goal;
};

class TutorialWordsTest : public ScenarioTest, public ::testing::WithParamInterface<TutorialDayCase> {};

TEST_P(TutorialWordsTest, TheTutorialSaysWhatTodaysKindOfDayAsks) {
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  game::GameConstants::levelNo = GetParam().day;
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  ASSERT_TRUE(object("TutorialPanel").activeInTree());
  EXPECT_EQ(textOf(object("Goal")), GetParam().goal);
}

// One day of each kind: day 1 collects coins, day 2 searches containers. The lambda names the
// cases Day1 and Day2 in the test output.
INSTANTIATE_TEST_SUITE_P(Days, TutorialWordsTest,
                         ::testing::Values(TutorialDayCase{1, "跟着箭头走，完成今天的目标。"},
                                           TutorialDayCase{2, "去翻头顶有标记的垃圾箱，完成今天的目标。"}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(ScenarioTest, TheObjectiveButtonReopensTheDialog) {
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  ASSERT_FALSE(object("ObjectiveDialog").activeLocally());
  stepSeconds(1.0f);
  clickOn("ObjectiveButton");
  EXPECT_TRUE(object("ObjectiveDialog").activeInTree());
  EXPECT_FALSE(object("player_UI").activeLocally());
  // The day goes on while the objective is read again.
  auto* countdown = object("Timer").getComponent<game::Countdown>();
  ASSERT_NE(countdown, nullptr);
  // Measured against a reading taken with the dialog already open, so the check holds whatever the
  // day's length or the time already played.
  const float before = countdown->timeLeft;
  stepSeconds(2.0f);
  EXPECT_NEAR(countdown->timeLeft, before - 2.0f, 0.05f);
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
  // A scale left at anything but 1 would keep the game frozen or running at the wrong speed after
  // the dialog has closed.
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// The countdown's last seconds carry news: with 声音提示 on they are captioned as the clock turns.
TEST_F(ScenarioTest, WithSoundCuesOnTheLastSecondsOfTheDayAreCaptioned) {
  // Stored before the scene loads, so the cues are on from the day's start.
  world->prefs().setInt(game::prefkeys::kSoundCues, 1);
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");
  stepSeconds(4.2f);
  clickOn("OkButton");
  // 78 s into the 90 leaves 12 and no caption yet; two more seconds leave 10, by which time it
  // must be up. The warning therefore has to begin somewhere between those two readings.
  stepSeconds(78.0f);
  EXPECT_FALSE(object("SoundCuePanel").activeInTree());
  stepSeconds(2.0f);
  ASSERT_TRUE(object("SoundCuePanel").activeInTree());
  EXPECT_EQ(object("Caption").getComponent<engine::Text>()->text(), "（时间快到了！）");
}

}  // namespace
}  // namespace scenario
