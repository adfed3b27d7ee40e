/*
 * Checks how a day ends: a win pays, unlocks and advances, a loss reports its cause and progress,
 * and the panel's buttons load the next scene. The setup builds the shared registry, and the tests
 * then call the results script directly. Outcomes are read from the static GameConstants, the
 * preference store, the panel's objects and the commands sent to the host. The day number and any
 * recorded causes have to be in place before LevelComplete or LevelFailed runs, and the buttons go
 * on from the state that call leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/player/GarbageItems_UI.h"
#include "game/results/DayReport.h"
#include "game/results/GameOverScript.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/TestNames.h"

namespace {

using game::GameConstants;

class GameOverScriptTest : public daytest::GameplayFixture {
 protected:
  void SetUp() override {
    // Comes first because it creates the objects behind sound, results, report and registry, which
    // the rest of the fixture uses.
    buildRegistry();
    // Three seconds of silence are long enough for the source still to be playing when a test
    // looks at it right after the result.
    sound->levelComplete_Clip = engine::AudioClip::silence("complete", 3.0f);
    sound->levelFailed_Clip = engine::AudioClip::silence("failed", 3.0f);
    step();
  }
  std::string title() { return results->gameOverTitle_text->text(); }
  // The timing game as the loot panel holds it, open over the loot screen.
  game::GarbageItems_UI& openTimingGame() {
    // Each call makes a new loot object and points the registry at it, so a test that calls this
    // twice has to check the reference returned last.
    auto& loot = object("LootPanel").addComponent<game::GarbageItems_UI>();
    loot.gameSlider_UI = object("gameSlider_UI");
    registry->_garbageItemUIScript = loot;
    registry->garabageCollector_UI->setActive(true);
    return loot;
  }
  // Reads the object's own flag. Declaring it here would hide the inherited overloads of the same
  // name, which the using-declaration after it brings back.
  static bool shown(const engine::GameObject& o) { return o.activeLocally(); }
  using daytest::GameplayFixture::shown;
  std::string cashShown() { return results->go_TotalCash_Text->text(); }
  // The part of the screen that is the same after a win and after a loss.
  void expectDayControlsHidden() {
    EXPECT_FALSE(shown(registry->player_UI));
    EXPECT_TRUE(shown(registry->gameOver_UI));
    EXPECT_FALSE(shown(registry->controllerAction_Button));
    EXPECT_FALSE(shown(registry->pause_Button));
    EXPECT_FALSE(shown(registry->garabageCollector_UI));
  }
};

struct WinCase {
  int day;
  int cash;
  int unlocklevel;
  int expectCash;
  int expectLevelNo;
  int expectUnlock;
  // False for day 10, because there is no eleventh day to go on to.
  bool nextShown;
  const char* expectEarnings;
  const char* expectUnlocked;  // empty: the line stays hidden
};

// Takes the parameter through WithParamInterface because the fixture already derives from the test
// base class; TestWithParam would add that base a second time.
class LevelCompleteTest : public GameOverScriptTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelCompleteTest, AWinPaysTheCoinTargetUnlocksAndAdvances) {
  const WinCase c = GetParam();
  // The day being won decides the payment and the next day, so it is set before the call.
  GameConstants::levelNo = c.day;
  prefs().setInt("cash", c.cash);
  prefs().setInt("unlocklevel", c.unlocklevel);
  results->LevelComplete();

  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_TRUE(GameConstants::isGameOver);
  EXPECT_EQ(prefs().getInt("cash"), c.expectCash);
  EXPECT_EQ(cashShown(), std::to_string(c.expectCash));
  EXPECT_EQ(GameConstants::levelNo, c.expectLevelNo);
  EXPECT_EQ(prefs().getInt("unlocklevel"), c.expectUnlock);
  EXPECT_EQ(shown(registry->GO_Next_Button), c.nextShown);
  EXPECT_EQ(title(), "任务完成");
  expectDayControlsHidden();
  EXPECT_EQ(commandCount("ADShowNative", "103"), 1u);
  EXPECT_EQ(jingleSource->clip, sound->levelComplete_Clip);
  EXPECT_TRUE(jingleSource->isPlaying());

  EXPECT_TRUE(shown(report->dayEarnings->gameObject()));
  EXPECT_EQ(report->dayEarnings->text(), c.expectEarnings);
  // Wrapping one side in std::string compares the text; two character pointers would compare
  // addresses.
  EXPECT_EQ(shown(report->unlockedDay->gameObject()), std::string(c.expectUnlocked) != "");
  EXPECT_EQ(report->unlockedDay->text(), c.expectUnlocked);
  EXPECT_TRUE(shown(report->winBurst));
  EXPECT_FALSE(shown(report->failReason->gameObject()));
  EXPECT_FALSE(shown(report->dayProgress->gameObject()));
}

// In the first case 120 coins plus 60 for day 3 give 180, and day 4 opens. The stored unlock ends
// as the larger of its old value and the day after the win: day 2 with 7 stored stays at 7, and
// day 10 with 9 stored goes to 11. The unlock line appears only if that value rose.
INSTANTIATE_TEST_SUITE_P(Wins, LevelCompleteTest,
                         ::testing::Values(WinCase{3, 120, 3, 180, 4, 4, true, "今天挣到 +60", "第 4 天已解锁"},  // first win of day 3
                                           WinCase{2, 200, 7, 250, 3, 7, true, "今天挣到 +50", ""},   // a replayed day 2
                                           WinCase{10, 10, 9, 100, 11, 11, false, "今天挣到 +90", "十天全部完成！"},
                                           WinCase{10, 10, 11, 100, 11, 11, false, "今天挣到 +90", ""},  // day 10 again
                                           WinCase{1, 0, 0, 50, 2, 2, true, "今天挣到 +50", "第 2 天已解锁"}),
    ([](const auto& info) { const auto& c = info.param; return "Day" + std::to_string(c.day) + "Unlocked" + std::to_string(c.unlocklevel); }));    // keys absent: 0

// A store whose write of the unlocked day fails, as a full disk would make it.
class UnlockFailsStore : public engine::MemoryPreferenceStore {
 public:
  void setInt(std::string_view key, int value) override {
    // Only this key fails, so a cash payment on its own would succeed. That shows whether the two
    // writes stand or fall together.
    if (key == "unlocklevel") throw std::runtime_error("disk full");
    MemoryPreferenceStore::setInt(key, value);
  }
};

TEST_F(GameOverScriptTest, AWinIsStoredAsOneChangeAndMadeDurable) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // The world takes ownership below, so the plain pointer is kept for reading the counters and is
  // valid while the world holds the store.
  engine::MemoryPreferenceStore* memory = store.get();
  world.setPrefs(std::move(store));
  GameConstants::levelNo = 3;
  results->LevelComplete();
  // Cash and the unlocked day are two values but count as a single change, followed by a single
  // save.
  EXPECT_EQ(memory->changeCount(), 1);
  EXPECT_EQ(memory->saveCount(), 1);
  results->MainMenuButton_OnClick();
  // Leaving for the main menu saves once more.
  EXPECT_EQ(memory->saveCount(), 2);
}

TEST_F(GameOverScriptTest, AWinWhoseUnlockCannotBeStoredPaysNothing) {
  auto store = std::make_unique<UnlockFailsStore>();
  // The qualified call goes round the override, which would already throw while the starting
  // values are being stored.
  store->MemoryPreferenceStore::setInt("cash", 120);
  store->MemoryPreferenceStore::setInt("unlocklevel", 3);
  engine::PreferenceStore* prefs = store.get();
  world.setPrefs(std::move(store));
  GameConstants::levelNo = 3;
  // The failure reaches the caller, and both stored values have to be the old ones afterwards.
  EXPECT_THROW(results->LevelComplete(), std::runtime_error);
  EXPECT_EQ(prefs->getInt("cash"), 120);
  EXPECT_EQ(prefs->getInt("unlocklevel"), 3);
}

TEST_F(GameOverScriptTest, RestartAfterAWinReplaysTheDayJustWon) {
  GameConstants::levelNo = 10;
  results->LevelComplete();
  ASSERT_EQ(GameConstants::levelNo, 11);
  // The win has moved the day from 10 to 11, so restarting steps back by one. After a loss the
  // number has not moved and is kept.
  results->RestartButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 10);
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::isGameOver);
}

TEST_F(GameOverScriptTest, ALostDayPaysNothingAndRestartKeepsTheDay) {
  GameConstants::levelNo = 4;
  prefs().setInt("cash", 75);
  // Puts the player at a begging spot, so that the loss also has a cloth and a trigger to clear
  // away.
  player->_beggingPoint = *spot;
  // Switched on first, so that finding it hidden later says something.
  registry->arrow_UI->setActive(true);
  results->LevelFailed();
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_TRUE(GameConstants::isGameOver);
  EXPECT_EQ(prefs().getInt("cash"), 75);
  EXPECT_EQ(cashShown(), "75");
  EXPECT_FALSE(shown(registry->GO_Next_Button));
  EXPECT_EQ(title(), "任务失败");
  expectDayControlsHidden();
  EXPECT_EQ(commandCount("ADShowNative", "104"), 1u);
  EXPECT_EQ(jingleSource->clip, sound->levelFailed_Clip);
  EXPECT_FALSE(shown(spot->cloth));
  EXPECT_FALSE(shown(spot->civilianTrigger));
  EXPECT_FALSE(shown(registry->arrow_UI));

  results->RestartButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 4);
}

TEST_F(GameOverScriptTest, ALostDayWithoutABeggingSpotSkipsIt) {
  results->LevelFailed();
  // No spot was given to the player, so the scene's spot stays as it was and no missing reference
  // is logged.
  EXPECT_TRUE(shown(spot->cloth));
  EXPECT_FALSE(log->containsError("_beggingPoint"));
}

TEST_F(GameOverScriptTest, TheTitleFollowsTheFlags) {
  results->gameOverTitle_text->setText("unchanged");
  results->ChangeTitle();
  EXPECT_EQ(title(), "unchanged");
  GameConstants::levelFailed = true;
  results->ChangeTitle();
  EXPECT_EQ(title(), "任务失败");
  // The failed flag is still set here, so this shows that a completed day takes precedence when
  // both are.
  GameConstants::levelComplete = true;
  results->ChangeTitle();
  EXPECT_EQ(title(), "任务完成");
}

struct LossCase {
  const char* name;
  std::vector<game::FailCause> recorded;  // in the order they happened
  // Selects the wording of the progress line: coins begged when true, items found when false.
  bool coinDay;
  int done;
  int target;
  const char* expectReason;  // empty: no cause line
  const char* expectProgress;
};

class LostDayReportTest : public GameOverScriptTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostDayReportTest, TheLostPanelTellsTheLastCauseAndHowFarTheDayGot) {
  const LossCase& c = GetParam();
  for (game::FailCause cause : c.recorded) report->recordFailCause(cause);
  // LevelFailed fills the panel from the report, so causes and progress have to be handed over
  // before it.
  report->setProgress(c.coinDay, c.done, c.target);
  results->LevelFailed();
  EXPECT_EQ(shown(report->failReason->gameObject()), std::string(c.expectReason) != "");
  EXPECT_EQ(report->failReason->text(), c.expectReason);
  // Shown in every case, even when no cause was recorded and the line above it stays hidden.
  EXPECT_TRUE(shown(report->dayProgress->gameObject()));
  EXPECT_EQ(report->dayProgress->text(), c.expectProgress);
  EXPECT_FALSE(shown(report->dayEarnings->gameObject()));
  EXPECT_FALSE(shown(report->unlockedDay->gameObject()));
  EXPECT_FALSE(shown(report->winBurst));
  EXPECT_EQ(title(), "任务失败");
}

using game::FailCause;
// The reasons read, in order: time is up, fainted from hunger, fainted from thirst, caught by the
// police.
INSTANTIATE_TEST_SUITE_P(
    Losses, LostDayReportTest,
    ::testing::Values(LossCase{"TimeOut", {FailCause::TimeOut}, false, 3, 4, "时间到了", "找到的物品 3/4"},
                      LossCase{"Hunger", {FailCause::Hunger}, true, 30, 50, "饿晕了", "讨到的硬币 30/50"},
                      LossCase{"Thirst", {FailCause::Thirst}, true, 0, 60, "渴晕了", "讨到的硬币 0/60"},
                      LossCase{"Caught", {FailCause::Caught}, false, 0, 6, "被警察抓住了", "找到的物品 0/6"},
                      // Revived after the time-out, then caught: the capture ended the day.
                      LossCase{"CaughtAfterARevive", {FailCause::TimeOut, FailCause::Caught}, false, 2, 4,
                               "被警察抓住了", "找到的物品 2/4"},
                      LossCase{"NothingRecorded", {}, true, 10, 50, "", "讨到的硬币 10/50"}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(GameOverScriptTest, TheTimeOutIsRecordedAsTheCause) {
  // The time-out notes its cause while the revive offer is still open, so the reason is there if
  // the player then declines.
  results->FailChecker();
  EXPECT_EQ(report->failCause(), game::FailCause::TimeOut);
}

TEST_F(GameOverScriptTest, ADecidedDayClosesTheTimingGameTheLootScreenAndTheReviveOffer) {
  // Both outcomes run in one world and nothing in the loop resets the flags, so each round opens
  // the three objects afresh.
  for (bool won : {true, false}) {
    game::GarbageItems_UI& loot = openTimingGame();
    registry->reviveDialog_UI->setActive(true);
    // Set in each round because the win raises it to 3.
    GameConstants::levelNo = 2;
    if (won) results->LevelComplete();
    else results->LevelFailed();
    EXPECT_FALSE(shown(loot.gameSlider_UI)) << (won ? "won" : "lost");
    EXPECT_FALSE(shown(registry->garabageCollector_UI));
    EXPECT_FALSE(shown(registry->reviveDialog_UI));
  }
}

TEST_F(GameOverScriptTest, TheTimeOutsReviveOfferLeavesTheTimingGameOpenForARevivedPlayer) {
  game::GarbageItems_UI& loot = openTimingGame();
  results->FailChecker();
  EXPECT_TRUE(shown(loot.gameSlider_UI));
  EXPECT_TRUE(shown(registry->garabageCollector_UI));
  // Neither the offer nor the accepted revive decides the day, so the loot screen has to be there
  // to return to.
  results->RV_YesResult(true);
  EXPECT_TRUE(shown(loot.gameSlider_UI));
  EXPECT_TRUE(shown(registry->garabageCollector_UI));
}

TEST_F(GameOverScriptTest, TheTimeOutOpensTheReviveOfferAndLeavesTheSpeed) {
  results->FailChecker();
  EXPECT_TRUE(GameConstants::isPlayerDead);
  EXPECT_TRUE(shown(registry->reviveDialog_UI));
  EXPECT_FALSE(shown(registry->player_UI));
  // The needs' offer slows the game while it is open; the time-out's offer does not.
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

enum class ResultsButton { Next, Restart, MainMenu };

struct ButtonCase {
  const char* name;
  ResultsButton button;
  const char* scene;
};

class ResultsButtonTest : public GameOverScriptTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultsButtonTest, EachButtonLoadsItsSceneTwoSecondsLaterBehindTheLoadingPanel) {
  const ButtonCase c = GetParam();
  GameConstants::levelNo = 3;
  results->LevelComplete();
  switch (c.button) {
    case ResultsButton::Next: results->NextButton_OnClick(); break;
    case ResultsButton::Restart: results->RestartButton_OnClick(); break;
    case ResultsButton::MainMenu: results->MainMenuButton_OnClick(); break;
  }
  EXPECT_TRUE(shown(registry->loading_UI));
  EXPECT_FALSE(shown(registry->gameOver_UI));
  // The load can fall only on a frame boundary, so the two seconds are allowed one and a half
  // frames of error.
  EXPECT_NEAR(secondsUntilSceneLoad(5.0f), 2.0f, 1.5f * kFrame);
  step(3);
  ASSERT_NE(world.activeScene(), nullptr);
  EXPECT_EQ(world.activeScene()->name, c.scene);
  // The marker comes from the scene's own content, so finding it shows that the scene was built
  // and not just named.
  EXPECT_NE(world.find(std::string(c.scene) + "Marker"), nullptr);
}

// Next and Restart load the same scene and differ only in the day number, which other tests check.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ResultsButtonTest,
    ::testing::Values(ButtonCase{"Next", ResultsButton::Next, "GamePlay"},
                      ButtonCase{"Restart", ResultsButton::Restart, "GamePlay"},
                      ButtonCase{"MainMenu", ResultsButton::MainMenu, "MainMenu"}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(GameOverScriptTest, TheButtonsSetTheDayForTheSceneTheyLoad) {
  GameConstants::levelNo = 3;
  results->LevelComplete();
  results->NextButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 4);
  EXPECT_FALSE(GameConstants::levelComplete);

  // A day other than 0 is set by hand so that the reset by the main menu button is visible.
  GameConstants::levelNo = 6;
  results->MainMenuButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 0);
  EXPECT_EQ(commandCount("ADShowNative", "106"), 1u);
}

TEST_F(GameOverScriptTest, WithoutALoadingPanelTheButtonStillLoads) {
  // The loading panel is optional: without it the wait is unchanged and no error is logged.
  registry->loading_UI.reset();
  results->LevelFailed();
  results->MainMenuButton_OnClick();
  EXPECT_NEAR(secondsUntilSceneLoad(5.0f), 2.0f, 1.5f * kFrame);
  EXPECT_FALSE(log->containsError("loading_UI"));
}

}  // namespace
