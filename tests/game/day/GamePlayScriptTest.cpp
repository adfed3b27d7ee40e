/*
 * Plays one day at a time through GamePlayScript on a simulated clock and checks the flags, texts,
 * stored cash and panels it leaves behind. The fixture builds the registry, createDriver picks a
 * day and wires a driver into that registry, and the first step then performs the day's set-up.
 * Checks on a delay sample just before and just after it, such as 1.9 s and then 0.2 s more for a
 * two-second wait. Days count from 1 while the per-day lists count from 0, so day d reads entry d
 * - 1. The day number and the started, paused, dead and over flags are statics in GameConstants,
 * shared by driver and tests.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "game/core/GameTexts.h"
#include "engine/core/Describe.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelConstants.h"
#include "game/day/GamePlayScript.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "game/results/DayReport.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/game/day/DayDriverParts.h"

namespace {

// "HH:mm:ss" with hours 00-29, minutes and seconds 00-59 (what the clock pattern allows).
bool looksLikeClock(const std::string& t) {
  // Indexes t with no bounds check of its own, so it may run only after the length is known to be
  // 8.
  auto digit = [&](std::size_t i, char max) { return t[i] >= '0' && t[i] <= max; };
  // The size test has to stay first: && stops there for a short string, before an index is read.
  // Each position has its own upper bound, so "14:05:09" passes while "14:65:09" fails at index 3,
  // where '6' exceeds '5'.
  return t.size() == 8 && t[2] == ':' && t[5] == ':' && digit(0, '2') && digit(1, '9') && digit(3, '5') &&
         digit(4, '9') && digit(6, '5') && digit(7, '9');
}

using game::GameConstants;
using game::GamePlayScript;
using game::LevelConstants;

// Stands in for the loading panel driver: all the day needs of it is its scene name.
class LoadingPanelStandIn : public engine::Behaviour {
 public:
  // The restart and main menu tests read this back to see which scene the driver asked the panel
  // to load.
  std::string SceneName;
  void describe(engine::Describer& d) override { d.field("SceneName", SceneName); }
};

// Holds one driver at a time. Calling createDriver again points driver, pointer and the registry
// at the new one, which lets a test loop over several days.
class GamePlayScriptTest : public daytest::GameplayFixture {
 protected:
  // The registry has to exist before the loading panel is stored in it. The 120 in stored cash is
  // the baseline for the money checks below, such as "$120" on the first frame and 120 + target
  // after a coin day.
  void SetUp() override {
    buildRegistry();
    loadingPanel = &object("LoadingPanel").addComponent<LoadingPanelStandIn>();
    registry->_loadingScript = *loadingPanel;
    prefs().setInt("cash", 120);
  }

  // Creates a complete driver for `day` (ten of each per-day entry, spawn d turned 20(d-1)
  // degrees); its first frame runs on the next step.
  GamePlayScript& createDriver(int day) {
    // The day is chosen before the component is added, so both its creation code and its first
    // frame see the right number.
    GameConstants::levelNo = day;
    driver = &daytest::addCompleteDayDriver(object("GamePlay"));
    pointer = driver->_intelligentArrow.get();
    registry->_gamePlayScript = *driver;
    return *driver;
  }

  // Dereferences without a check, so the reference must be set.
  engine::Text& textOf(const engine::Ref<engine::Text>& t) { return *t.get(); }

  LoadingPanelStandIn* loadingPanel = nullptr;
  // Non-owning, and null until createDriver has run.
  GamePlayScript* driver = nullptr;
  game::IntelligentDistanceCalculator* pointer = nullptr;
};

// The flags are static and outlive a scene, so a new driver must not inherit them. No step is
// taken here: the clearing belongs to creation, not to the first frame.
TEST_F(GamePlayScriptTest, CreationClearsTheStartedAndTheDeadFlags) {
  GameConstants::isGameStarted = true;
  GameConstants::isPlayerDead = true;  // a timed-out day that was not revived
  createDriver(3);
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_FALSE(GameConstants::isPlayerDead);
}

TEST_F(GamePlayScriptTest, TheFirstFrameSetsUpACoinDay) {
  createDriver(3);
  step();
  EXPECT_EQ(driver->currentLevel_No, 3);
  // Walks the whole list, so it also catches a second level or objective bar left active beside
  // day 3's.
  for (int i = 0; i < LevelConstants::kDays; ++i) {
    EXPECT_EQ(driver->LevelsObject[i]->activeLocally(), i == 2) << i;
    EXPECT_EQ(driver->currentObjective_Bar[i]->activeLocally(), i == 2) << i;
  }
  EXPECT_EQ(textOf(driver->objective_Text).text(), game::findGameText(LevelConstants::levelObjective[2])->zh);
  EXPECT_EQ(textOf(driver->day_Text).text(), "第 3 天");
  EXPECT_EQ(textOf(registry->cash_Text).text(), "$120");
  EXPECT_EQ(driver->totalCashInPocket, 120);
  EXPECT_EQ(driver->totalPenniesToCollect, 60);
  EXPECT_EQ(textOf(driver->pennisCollect_Text).text(), "0/60");
  // Pointer targets exist for odd days only, packed without gaps: day 3 gives (3 - 1) / 2 = 1.
  EXPECT_EQ(pointer->targetDestination.get(), driver->arrowTarget[1].get());
  EXPECT_TRUE(shown(registry->arrow_UI));
  EXPECT_EQ(player->transform().position(), driver->LevelSpawnPoint[2]->transform().position());
  // Spawn point 3 is turned 20 * (3 - 1) = 40 degrees, so the player must take over its rotation
  // as well as its position.
  EXPECT_NEAR(player->transform().eulerAngles().y, 40.0f, 1e-3f);
  EXPECT_FALSE(shown(registry->player_UI));
  // Set-up alone does not start the day; the dialog's OK button does.
  EXPECT_FALSE(GameConstants::isGameStarted);
}

TEST_F(GamePlayScriptTest, PointerTargetsFollowTheOddDays) {
  // Days 1, 5, 7 and 9 map to targets 0, 2, 3 and 4; day 3 with target 1 is covered by the test
  // above.
  for (int day : {1, 5, 7, 9}) {
    createDriver(day);
    step();
    EXPECT_EQ(pointer->targetDestination.get(), driver->arrowTarget[(day - 1) / 2].get()) << day;
  }
}

// Items have to be searched for, so on such a day the pointer keeps an empty target and the arrow
// stays hidden.
TEST_F(GamePlayScriptTest, AnItemDayShowsItsCounterAndLeavesThePointerAlone) {
  createDriver(2);
  step();
  EXPECT_EQ(driver->totalItemsToCollect, 4);
  EXPECT_EQ(textOf(driver->itemToCollect_Text).text(), "0/4");
  EXPECT_EQ(pointer->targetDestination.get(), nullptr);
  EXPECT_FALSE(shown(registry->arrow_UI));
}

TEST_F(GamePlayScriptTest, TheObjectiveDialogAndPauseButtonAppearFourSecondsAfterWakingUp) {
  createDriver(1);
  step();
  // 3.9 s and then 4.1 s in total enclose the four-second delay without relying on the exact frame
  // in which it ends.
  advance(3.9f);
  EXPECT_FALSE(shown(driver->objective_Dialog));
  EXPECT_FALSE(shown(registry->pause_Button));
  advance(0.2f);
  EXPECT_TRUE(shown(driver->objective_Dialog));
  EXPECT_TRUE(shown(registry->pause_Button));

  driver->OkButton_OnClick();
  EXPECT_FALSE(shown(driver->objective_Dialog));
  EXPECT_TRUE(GameConstants::isGameStarted);
  EXPECT_TRUE(shown(registry->player_UI));
}

TEST_F(GamePlayScriptTest, ReopeningTheObjectiveShowsTheDaysTextAtFullSpeed) {
  createDriver(4);
  step();
  driver->OkButton_OnClick();
  // Overwrites the text and slows time first, so the checks below pass only if the button restores
  // both itself.
  textOf(driver->objective_Text).setText("something else");
  world.time().setTimeScale(0.001f);
  driver->Objective_Button_OnClick();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_TRUE(shown(driver->objective_Dialog));
  EXPECT_EQ(textOf(driver->objective_Text).text(), game::findGameText(LevelConstants::levelObjective[3])->zh);
  // Reading the objective again hides the HUD but does not turn a started day back into one that
  // has not begun.
  EXPECT_TRUE(GameConstants::isGameStarted);
}

// The number of hand-overs that exactly meets the day's target. Each adds 10 coins, so 5 of them
// reach 50 and 10 of them reach 100.
struct CoinDay {
  int day;
  int handOvers;
};

class CoinDayTest : public GamePlayScriptTest, public ::testing::WithParamInterface<CoinDay> {};

TEST_P(CoinDayTest, TheLastHandOverEndsTheDayAndTheResultsFollowTwoSecondsLater) {
  const CoinDay c = GetParam();
  createDriver(c.day);
  step();
  driver->OkButton_OnClick();
  // Seats the player at a begging spot, so that the end of the day has a cloth, a trigger and a
  // sitting pose to clear away.
  player->_beggingPoint = *spot;
  animator->setBool("SitOn", true);
  const int target = LevelConstants::totalPenniesToCollect[c.day - 1];

  // Stops one hand-over short of the target, so the day must still be open after each pass.
  for (int i = 1; i < c.handOvers; ++i) {
    driver->PenniesCollected();
    EXPECT_EQ(textOf(driver->pennisCollect_Text).text(), std::to_string(10 * i) + "/" + std::to_string(target));
    // The cash text runs ahead of the stored amount: it counts the coins in the pocket, while the
    // preference stays at 120 until the day completes.
    EXPECT_EQ(textOf(registry->cash_Text).text(), "$" + std::to_string(120 + 10 * i));
    EXPECT_FALSE(GameConstants::isGameOver);
  }
  driver->PenniesCollected();
  EXPECT_EQ(textOf(driver->pennisCollect_Text).text(), std::to_string(target) + "/" + std::to_string(target));
  // The outcome is fixed at the last coin, but levelComplete follows two seconds later.
  EXPECT_TRUE(GameConstants::isGameOver);
  EXPECT_FALSE(shown(spot->cloth));
  EXPECT_FALSE(shown(spot->civilianTrigger));
  EXPECT_FALSE(animator->getBool("SitOn"));
  EXPECT_EQ(prefs().getInt("cash"), 120);  // paid only on completion

  advance(1.9f);
  EXPECT_FALSE(GameConstants::levelComplete);
  advance(0.2f);
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_EQ(prefs().getInt("cash"), 120 + target);
}

// Runs the lowest and the highest of the odd days used in this file, named Day1 and Day9 in the
// test output.
INSTANTIATE_TEST_SUITE_P(Days, CoinDayTest, ::testing::Values(CoinDay{1, 5}, CoinDay{9, 10}),
                         [](const ::testing::TestParamInfo<CoinDay>& info) {
                           return "Day" + std::to_string(info.param.day);
                         });

// Differs from a coin day: isGameOver also waits out the two seconds, so until then the day can
// still be decided another way. Completion then moves levelNo from 2 to 3.
TEST_F(GamePlayScriptTest, AnItemDayCompletesTwoSecondsAfterTheLastItemWithTheOutcomeStillOpen) {
  createDriver(2);
  step();
  driver->OkButton_OnClick();
  for (int i = 1; i <= 4; ++i) driver->ItemCollected();
  EXPECT_EQ(textOf(driver->itemToCollect_Text).text(), "4/4");
  advance(1.9f);
  EXPECT_FALSE(GameConstants::isGameOver);
  EXPECT_FALSE(GameConstants::levelComplete);
  advance(0.2f);
  EXPECT_TRUE(GameConstants::isGameOver);
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_EQ(GameConstants::levelNo, 3);
}

TEST_F(GamePlayScriptTest, AnItemPastTheTargetStartsNoSecondCompletion) {
  createDriver(2);
  step();
  for (int i = 1; i <= 5; ++i) driver->ItemCollected();
  // The counter is not capped at the target; only the completion is limited to one.
  EXPECT_EQ(textOf(driver->itemToCollect_Text).text(), "5/4");
  advance(3.0f);
  // A second completion would have moved the day on to 4 and paid the 50 twice.
  EXPECT_EQ(GameConstants::levelNo, 3);           // advanced once
  EXPECT_EQ(prefs().getInt("cash"), 120 + 50);    // paid once
}

TEST_F(GamePlayScriptTest, TheClockShowsLocalTimeAndKeepsTicking) {
  // Fixed times check the zero padding, which the live clock cannot do: its text depends on when
  // the test runs, so further down only its shape is checked.
  std::tm afternoon{};
  afternoon.tm_hour = 14;
  afternoon.tm_min = 5;
  afternoon.tm_sec = 9;
  EXPECT_EQ(GamePlayScript::formatClock(afternoon), "14:05:09");
  std::tm midnight{};
  EXPECT_EQ(GamePlayScript::formatClock(midnight), "00:00:00");

  createDriver(1);
  step();
  EXPECT_TRUE(looksLikeClock(textOf(registry->time_Text).text())) << textOf(registry->time_Text).text();
  // A marker text shows when the clock writes again: it survives 0.9 s and is gone by 1.1 s, which
  // places the tick at one second.
  textOf(registry->time_Text).setText("stale");
  advance(0.9f);
  EXPECT_EQ(textOf(registry->time_Text).text(), "stale");
  advance(0.2f);
  EXPECT_TRUE(looksLikeClock(textOf(registry->time_Text).text()));
  textOf(registry->time_Text).setText("stale");
  // Brings the total to 2.1 s, past the second tick, which shows that the clock repeats rather
  // than firing once.
  advance(1.0f);
  EXPECT_TRUE(looksLikeClock(textOf(registry->time_Text).text()));
}

// Each press of pause sends its own ad command, hence two of "101", but a single resume is enough
// to undo both.
TEST_F(GamePlayScriptTest, PausingTwiceStaysPausedAndResumeRestoresSpeed) {
  createDriver(1);
  step();
  driver->PauseButton_OnClick();
  driver->PauseButton_OnClick();
  EXPECT_EQ(commandCount("ADShowNative", "101"), 2u);
  EXPECT_TRUE(shown(registry->pauseDialog_UI));
  // Paused time is slowed to 0.001 rather than stopped at zero.
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.001f);
  EXPECT_TRUE(GameConstants::isGamePause);
  EXPECT_FALSE(shown(driver->pauseHint));

  driver->ResumeButton_OnClick();
  EXPECT_EQ(commandCount("ADShowNative", "108"), 1u);
  EXPECT_FALSE(shown(registry->pauseDialog_UI));
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown(driver->pauseHint));
}

// Restart has to undo the pause as well as name the scene. The statics and the time scale would
// otherwise carry over into the reloaded day.
TEST_F(GamePlayScriptTest, RestartFromThePauseMenuReloadsTheSameDay) {
  createDriver(5);
  step();
  driver->OkButton_OnClick();
  driver->PauseButton_OnClick();
  driver->RestartButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 5);
  EXPECT_FALSE(GameConstants::isGameStarted);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(loadingPanel->SceneName, "GamePlay");
  EXPECT_TRUE(shown(registry->loading_UI));
  EXPECT_EQ(commandCount("ADShowNative", "108"), 1u);
}

// Leaves by the same route as restart, but resets levelNo to 0 and sends "106" where restart sends
// "108".
TEST_F(GamePlayScriptTest, MainMenuFromThePauseMenuLeavesNoDayChosen) {
  createDriver(6);
  step();
  driver->PauseButton_OnClick();
  driver->MainMenuButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 0);
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_EQ(commandCount("ADShowNative", "106"), 1u);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(loadingPanel->SceneName, "MainMenu");
  EXPECT_TRUE(shown(registry->loading_UI));
}

// A gameplay scene may leave out its loading panel: the pause menu's buttons then load the scene
// themselves rather than leave the player on a hidden HUD.
TEST_F(GamePlayScriptTest, WithoutALoadingPanelRestartStillLoads) {
  registry->loading_UI.reset();
  createDriver(4);
  step();
  driver->PauseButton_OnClick();
  driver->RestartButton_OnClick();
  EXPECT_TRUE(scenes().hasPendingLoad());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  // Going without the panel is an accepted set-up, so the fallback must not log an error either.
  EXPECT_FALSE(log->containsError("GamePlayScript"));
}

TEST_F(GamePlayScriptTest, WithoutALoadingPanelMainMenuStillLoads) {
  registry->loading_UI.reset();
  createDriver(4);
  step();
  driver->PauseButton_OnClick();
  driver->MainMenuButton_OnClick();
  EXPECT_TRUE(scenes().hasPendingLoad());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(log->containsError("GamePlayScript"));
}

TEST_F(GamePlayScriptTest, StarsLightUpToTheNumberOfIconsAndResetHidesThem) {
  createDriver(1);
  step();
  ASSERT_EQ(driver->policeStars.size(), 3u);
  // Four alerts against three icons: the fourth must neither index past the list nor raise the
  // count above 3.
  for (int alerted = 1; alerted <= 4; ++alerted) driver->ActicePoliceStars();
  EXPECT_EQ(driver->activeStarts, 3);
  for (const auto& star : driver->policeStars) EXPECT_TRUE(shown(star));
  driver->ResetPoliceStars();
  for (const auto& star : driver->policeStars) EXPECT_FALSE(shown(star));
  EXPECT_EQ(driver->activeStarts, 0);
  // The next alert lights the first star again.
  driver->ActicePoliceStars();
  EXPECT_TRUE(shown(driver->policeStars[0]));
  EXPECT_FALSE(shown(driver->policeStars[1]));
  EXPECT_EQ(driver->activeStarts, 1);
}

TEST_F(GamePlayScriptTest, WithoutStarIconsAnAlertLightsNothing) {
  createDriver(1);
  // With an empty list the cap is 0, so an alert has no icon to light and the count stays where it
  // is.
  driver->policeStars.clear();  // made in code; a scene must list at least one
  step();
  driver->ActicePoliceStars();
  EXPECT_EQ(driver->activeStarts, 0);
}

TEST_F(GamePlayScriptTest, DeathShowsTheFailedPanelTwoSecondsLater) {
  createDriver(1);
  step();
  driver->OkButton_OnClick();
  // Raised by hand to show that a death clears the pause flag at once, without waiting for the
  // failed panel.
  GameConstants::isGamePause = true;
  driver->OnPlayer_Death_Change();
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FALSE(shown(registry->player_UI));
  advance(1.9f);
  EXPECT_FALSE(shown(registry->gameOver_UI));
  advance(0.2f);
  EXPECT_TRUE(shown(registry->gameOver_UI));
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_EQ(textOf(results->gameOverTitle_text).text(), "任务失败");
}

// Only one of the two dialogs may be left on screen once the two seconds are over, and time must
// run at normal speed behind the failed panel.
TEST_F(GamePlayScriptTest, DeathBehindTheReviveDialogClosesItForTheFailedPanel) {
  createDriver(1);
  step();
  driver->OkButton_OnClick();
  registry->reviveDialog_UI->setActive(true);
  driver->OnPlayer_Death_Change();
  advance(2.1f);
  EXPECT_FALSE(shown(registry->reviveDialog_UI));
  EXPECT_TRUE(shown(registry->gameOver_UI));
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// The failure gives way to an outcome that is already fixed. Waiting 2.5 s goes past the
// two-second delay, so a late panel would have shown up by then.
TEST_F(GamePlayScriptTest, DeathAfterTheDayWasDecidedKeepsItsPanel) {
  createDriver(1);
  step();
  GameConstants::isGameOver = true;  // the last coin came in before he fell
  driver->OnPlayer_Death_Change();
  advance(2.5f);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(shown(registry->gameOver_UI));
}

TEST_F(GamePlayScriptTest, ADeathByTheBlowsOfThePoliceIsRecordedAsACapture) {
  using Blow = kit::ThirdPersonController::Blow;
  for (Blow blow : {Blow::Hit, Blow::Hunger}) {
    auto& body = object(blow == Blow::Hit ? "Beaten" : "Starved").addComponent<kit::ThirdPersonController>();
    // The driver judges the death by this controller's last blow, so each pass gives the player a
    // fresh body that has taken one kind of damage only.
    player->_thirdPersonController = body;
    // The report is shared by both passes; without this reset the Caught from the first would
    // still be there in the second.
    report->recordFailCause(game::FailCause::None);
    if (blow == Blow::Hit) body.takeDamage(500.0f);
    else body.hungerDamage(500);  // the needs record their own cause as they deal it
    createDriver(1);
    driver->OnPlayer_Death_Change();
    // A hit is recorded as Caught. After hunger the driver leaves the cause untouched, so it stays
    // at the None set above.
    EXPECT_EQ(report->failCause(), blow == Blow::Hit ? game::FailCause::Caught : game::FailCause::None);
  }
}

TEST_F(GamePlayScriptTest, TheResultsPanelIsToldHowFarTheDayGot) {
  createDriver(2);
  step();
  driver->ItemCollected();
  results->LevelFailed();
  EXPECT_EQ(report->dayProgress->text(), "找到的物品 1/4");
  // The new driver replaces the old one in the registry, so the panel must now report coins
  // instead of items: two hand-overs of 10 give 20/60.
  createDriver(3);
  step();
  driver->PenniesCollected();
  driver->PenniesCollected();
  results->LevelFailed();
  EXPECT_EQ(report->dayProgress->text(), "讨到的硬币 20/60");
}

// Finishing the tutorial brings up the HUD and stores the first-time mark, so the effect outlasts
// the scene.
TEST_F(GamePlayScriptTest, TutorialAndExitControls) {
  createDriver(1);
  step();

  driver->FinishTotorial();
  EXPECT_TRUE(shown(registry->player_UI));
  EXPECT_EQ(prefs().getInt("playerfirsttime"), 1);

  EXPECT_FALSE(world.app().quitRequested());
  driver->Yes_ExitButton_OnClick();
  EXPECT_TRUE(world.app().quitRequested());
}

// The load sees every entry of a per-day list set, not that the list serves every day.
TEST_F(GamePlayScriptTest, ADayPastTheEndOfAShortListIsAnErrorLineNamingTheList) {
  createDriver(5);
  // Day 5 reads entry 4 of the two per-day lists and entry (5 - 1) / 2 = 2 of arrowTarget. Sizes
  // 3, 3 and 2 put each of these out of range.
  driver->LevelsObject.resize(3);
  driver->LevelSpawnPoint.resize(3);
  driver->arrowTarget.resize(2);
  // A position that is not the default makes an unwanted move to some spawn point visible.
  player->transform().setPosition({1.0f, 2.0f, 3.0f});
  step();
  EXPECT_TRUE(log->containsError("GamePlayScript.LevelsObject: no entry 4"));
  EXPECT_TRUE(log->containsError("GamePlayScript.LevelSpawnPoint: no entry 4"));
  EXPECT_TRUE(log->containsError("GamePlayScript.arrowTarget: no entry 2"));
  EXPECT_EQ(player->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pointer->targetDestination.get(), nullptr);
  // The rest of the day is set up as usual.
  EXPECT_TRUE(driver->currentObjective_Bar[4]->activeLocally());
  EXPECT_EQ(textOf(driver->day_Text).text(), "第 5 天");
  EXPECT_EQ(textOf(driver->pennisCollect_Text).text(), "0/70");
}

}  // namespace
