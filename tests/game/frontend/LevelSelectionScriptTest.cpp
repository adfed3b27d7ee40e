/*
 * Exercises the day selection screen: which days are locked, which day Start plays, how the strip
 * of pages slides, and how a picture is highlighted. Each test calls open() with the stored unlock
 * number, which builds the menu and the selection and runs their first frame, and then presses
 * buttons by calling their handlers. The chosen day leaves the screen through
 * GameConstants::levelNo, and the scene to load through the loading panel's SceneName. Closing
 * animations and page slides take time, so those tests advance the clock before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "game/core/GameConstants.h"
#include "tests/game/frontend/MenuFixture.h"

namespace {

using game::GameConstants;

class LevelSelectionTest : public menutest::MenuFixture {
 protected:
  // The preferences are written before anything is built, so the menu and the selection find them
  // from the start. The final step lets the first frame apply them.
  void open(int unlocked) {
    prefs().setInt("initialvalue", 1);
    prefs().setInt("cash", 120);
    prefs().setInt("unlocklevel", unlocked);
    buildMenu();
    buildSelection();
    step();
  }
};

// A stored unlock number and the lock overlays that should remain. With ten days that is 10 minus
// the number, but not below zero.
struct UnlockCase {
  const char* name;
  int unlocked;
  int locksLeft;
};

class UnlockTest : public LevelSelectionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, TheOverlaysOfUnlockedDaysGo) {
  open(GetParam().unlocked);
  EXPECT_EQ(locksShown(), GetParam().locksLeft);
  // Checks each overlay and not just the count, so a wrong set of the right size would fail. Day d
  // uses index d - 1.
  for (int d = 1; d <= 10; ++d) EXPECT_EQ(locks[static_cast<std::size_t>(d - 1)]->activeLocally(), d > GetParam().unlocked) << d;
  EXPECT_EQ(selectionCash->text(), "120");
  EXPECT_EQ(tintOf(prev), engine::Color::gray());
  EXPECT_FALSE(lockDialog->activeLocally());
}

// Four unlocked days leave 6 locks. 11, one past the last day, leaves none, and 0 leaves all ten,
// day 1 included.
INSTANTIATE_TEST_SUITE_P(Stored, UnlockTest,
                         ::testing::Values(UnlockCase{"FourDays", 4, 6}, UnlockCase{"AllAfterDayTen", 11, 0},
                                           UnlockCase{"KeyMissing", 0, 10}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// Pressing locked day 6 opens the dialog but does not replace the earlier choice, so Start still
// plays day 3.
TEST_F(LevelSelectionTest, ALockedDayOpensTheLockDialogAndStartStillStartsTheDayChosenBefore) {
  open(4);
  selection->PressedLeveButton_OnClick(3);
  selection->PressedLeveButton_OnClick(6);
  EXPECT_TRUE(lockDialog->activeLocally());
  EXPECT_TRUE(lockClip->isPlaying("Locked Dialog Appearance"));
  EXPECT_TRUE(dialogAudio->isPlaying());
  EXPECT_TRUE(log->containsInfo("press6unlock number: 4"));
  selection->StartButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, 3);
  EXPECT_EQ(loading->SceneName, "GamePlay");
  EXPECT_EQ(store->saveCount(), 1);
}

TEST_F(LevelSelectionTest, TheLockDialogsOkClosesItAfterThreeTenths) {
  open(1);
  selection->PressedLeveButton_OnClick(2);
  selection->Locked_OKBUtton_OnClick();
  // A speed of -1 plays the appearance clip backwards as the way out. The dialog stays active
  // meanwhile: still there at 0.25 seconds, gone at 0.35.
  EXPECT_FLOAT_EQ(lockClip->state("Locked Dialog Appearance")->speed(), -1.0f);
  advance(0.25f);
  EXPECT_TRUE(lockDialog->activeLocally());
  advance(0.1f);
  EXPECT_FALSE(lockDialog->activeLocally());
}

// The levelNo found on arrival and the day Start should play when none was pressed. 0 is what the
// results or pause menu leave for no chosen day, and it becomes day 1; 4 is kept.
struct StartCase {
  const char* name;
  int levelNo;
  int expectDay;
};

class StartTest : public LevelSelectionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, StartWithoutAPressedDay) {
  GameConstants::levelNo = GetParam().levelNo;
  open(5);
  levelSelectionUi->setActive(true);
  selection->StartButton_OnClick();
  EXPECT_EQ(GameConstants::levelNo, GetParam().expectDay);
  EXPECT_FALSE(levelSelectionUi->activeLocally());
  EXPECT_TRUE(loading->gameObject().activeLocally());
  EXPECT_EQ(commandCount("ADShowNative", "108"), 1u);
}

INSTANTIATE_TEST_SUITE_P(LevelNo, StartTest,
                         ::testing::Values(StartCase{"FirstStartOfTheApplication", 1, 1},
                                           StartCase{"AfterTheResultsMainMenu", 0, 1}, StartCase{"KeptDay", 4, 4}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, StartLoadsTheGameplaySceneThroughTheLoadingPanel) {
  open(1);
  selection->StartButton_OnClick();
  // Called by hand to begin the load. The loop then steps until the scene has changed, giving up
  // after 120 frames so that a load that never finishes fails the check instead of hanging.
  loading->LoadRequired_Scene();
  for (int i = 0; i < 120 && world.activeScene()->name != "GamePlay"; ++i) step();
  EXPECT_EQ(world.activeScene()->name, "GamePlay");
}

// Each page moves the strip 970 to the left, so three pages end 2910 from the start. The fourth
// press leaves strip and page number alone, yet still sends the native command, which makes four,
// and leaves the buttons ready for another press.
TEST_F(LevelSelectionTest, NextThreeTimesMovesThreePagesAndGreysNextAFourthMovesNothing) {
  open(10);
  const float start = stripX();
  for (int page = 1; page <= 3; ++page) {
    selection->NextButton_OnClick();
    advance(0.6f);
    EXPECT_NEAR(stripX(), start - 970.0f * page, 0.01f) << page;
  }
  EXPECT_EQ(selection->ii, 3);
  EXPECT_EQ(tintOf(next), engine::Color::gray());
  EXPECT_EQ(tintOf(prev), engine::Color::white());
  selection->NextButton_OnClick();
  advance(0.6f);
  EXPECT_NEAR(stripX(), start - 970.0f * 3, 0.01f);
  EXPECT_EQ(commandCount("ADShowNative", "108"), 4u);
  EXPECT_TRUE(selection->readyToClick);
}

TEST_F(LevelSelectionTest, NextTwiceWithinHalfASecondMovesOnePage) {
  open(10);
  const float start = stripX();
  selection->NextButton_OnClick();
  // The second press comes while the first slide is still running and is dropped, not queued: a
  // full second after the first press the strip has moved by only one page.
  advance(0.2f);
  selection->NextButton_OnClick();
  advance(0.8f);
  EXPECT_NEAR(stripX(), start - 970.0f, 0.01f);
  EXPECT_EQ(selection->ii, 1);
  selection->PreviousButton_OnClick();
  advance(0.6f);
  EXPECT_NEAR(stripX(), start, 0.01f);
  EXPECT_EQ(tintOf(prev), engine::Color::gray());
  EXPECT_TRUE(log->containsInfo("making it click"));
}

TEST_F(LevelSelectionTest, HighlightingDayThreeEnlargesItAloneAndPutsTheFrameWhereItsLockSits) {
  open(5);
  // Day 1 is highlighted first so that the loop can show it shrinking back when day 3 takes over.
  selection->SetZoomTo_LevelImages(*pictures[0]);
  selection->SetZoomTo_LevelImages(*pictures[2]);
  for (int d = 1; d <= 10; ++d) {
    const glm::vec3 scale = pictures[static_cast<std::size_t>(d - 1)]->transform().localScale();
    EXPECT_EQ(scale, d == 3 ? glm::vec3(1.2f, 1.2f, 1.0f) : glm::vec3(1.0f)) << d;
  }
  // The frame becomes a child of the picture, so the lock's local position and scale put it
  // exactly where the lock sits.
  EXPECT_EQ(hover->transform().parent(), &pictures[2]->transform());
  EXPECT_EQ(hover->transform().localPosition(), locks[2]->transform().localPosition());
  EXPECT_EQ(hover->transform().localScale(), locks[2]->transform().localScale());
}

// With two days unlocked, the picture at index 5 is day 6 and stays at normal size. The name "3a"
// starts with a digit, but the whole name has to be a number; the logged error shows that it was
// turned away for its name and not for being locked.
TEST_F(LevelSelectionTest, ALockedOrBadlyNamedPictureIsNotHighlighted) {
  open(2);
  selection->SetZoomTo_LevelImages(*pictures[5]);
  EXPECT_EQ(pictures[5]->transform().localScale(), glm::vec3(1.0f));
  auto& stray = object("3a");
  selection->SetZoomTo_LevelImages(stray);
  EXPECT_EQ(stray.transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(log->containsError("is not named with its day number"));
  EXPECT_NE(hover->transform().parent(), &stray.transform());
}

TEST_F(LevelSelectionTest, BackRestoresTheMenuAndLetsTheBackKeyWorkAgain) {
  open(3);
  menu->PlayButton_OnClick();
  // Long enough for the menu to bring up the selection panel, which the rest of the test needs
  // open.
  advance(1.1f);
  ASSERT_TRUE(levelSelectionUi->activeLocally());
  selection->BackButton_OnClick();
  EXPECT_FALSE(characterAnimator->getBool("stand"));
  EXPECT_FLOAT_EQ(panelClip->state("LevelSelection_Appearance")->speed(), -1.0f);
  // The panel's clip plays backwards first. exitBool is still false after 0.45 seconds and true
  // after 0.55, so the back key stays off until the panel has gone.
  advance(0.45f);
  EXPECT_FALSE(menu->exitBool);
  advance(0.1f);
  EXPECT_TRUE(menu->exitBool);
  EXPECT_FALSE(levelSelectionUi->activeLocally());
  EXPECT_FLOAT_EQ(buttonsClip->state("MM_Button_appearance")->speed(), 1.0f);
}

}  // namespace
