/*
 * Drives the main menu and the splash screen through whole frames and checks what they leave in
 * the preferences, labels, log, panels and animation clips. A test writes the stored values first
 * and calls buildMenu() afterwards, because the menu seeds missing values and fills its labels
 * while it starts. After that the test calls the button handlers directly or presses the back key,
 * and moves the clock with step() and advance(). Delayed effects are checked shortly before and
 * shortly after they are due. Two table-driven suites run one body over several stores and over
 * both video answers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/frontend/SplashScreen.h"
#include "kit/host/installHost.h"
#include "tests/game/frontend/MenuFixture.h"

namespace {

class MainMenuTest : public menutest::MenuFixture {
 protected:
  // Holds the key for one frame and releases it for another, so a second call is a new press.
  // Those two frames count towards any delay a test measures afterwards.
  void pressBack() {
    world.input().pressKey(engine::Key::Escape);
    step();
    world.input().releaseKey(engine::Key::Escape);
    step();
  }
  // Dereferences the state unchecked, so the clip must hold one by this name. The tests call this
  // only after buildMenu().
  engine::AnimationState& buttons() { return *buttonsClip->state("MM_Button_appearance"); }
};

TEST_F(MainMenuTest, TheFirstStartSeedsTheProgressAndBothLabelsShowIt) {
  buildMenu();
  EXPECT_EQ(prefs().getInt("cash"), 10);
  EXPECT_EQ(prefs().getInt("unlocklevel"), 1);
  EXPECT_EQ(prefs().getInt("initialvalue"), 1);
  EXPECT_EQ(store->changeCount(), 1);  // the three first-run keys are one change
  EXPECT_EQ(cashLabel->text(), "10");
  EXPECT_EQ(cashLabel1->text(), "10");
}

// A nullopt leaves the key out of the store, which is not the same as storing 0: NoCashLeft stores
// 0 and must still read 0, not the first-run 10.
struct SeedCase {
  const char* name;
  std::optional<int> initialvalue, cash, unlocklevel;  // what the store holds before the menu starts
  int expectCash, expectUnlock;
};

class FirstRunSeedTest : public MainMenuTest, public ::testing::WithParamInterface<SeedCase> {};

// A fresh store gets the first-run values; a store with progress but without the first-run mark
// keeps its progress, and only what is missing gets the first-run value; a full store is left.
TEST_P(FirstRunSeedTest, SeedsOnlyWhatIsMissing) {
  const SeedCase& c = GetParam();
  if (c.initialvalue) prefs().setInt("initialvalue", *c.initialvalue);
  if (c.cash) prefs().setInt("cash", *c.cash);
  if (c.unlocklevel) prefs().setInt("unlocklevel", *c.unlocklevel);
  buildMenu();
  // The fallback of -1 keeps a missing key apart from a stored 0, so a key that was never written
  // fails here.
  EXPECT_EQ(prefs().getInt("cash", -1), c.expectCash);
  EXPECT_EQ(prefs().getInt("unlocklevel", -1), c.expectUnlock);
  EXPECT_EQ(prefs().getInt("initialvalue"), 1);
  EXPECT_EQ(cashLabel->text(), std::to_string(c.expectCash));
}

// In OnlyDays the store holds just unlocklevel 5: cash is seeded to 10 and the 5 stays. The lambda
// makes each row's name the test's suffix, so names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, FirstRunSeedTest,
                         ::testing::Values(SeedCase{"Fresh", std::nullopt, std::nullopt, std::nullopt, 10, 1},
                                           SeedCase{"OnlyCash", std::nullopt, 260, std::nullopt, 260, 1},
                                           SeedCase{"OnlyDays", std::nullopt, std::nullopt, 5, 10, 5},
                                           SeedCase{"CashAndDaysWithoutTheMark", std::nullopt, 170, 4, 170, 4},
                                           SeedCase{"NoCashLeft", std::nullopt, 0, 3, 0, 3},
                                           SeedCase{"Full", 1, 250, 4, 250, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, ALaterStartWritesNothing) {
  prefs().setInt("initialvalue", 1);
  prefs().setInt("cash", 250);
  prefs().setInt("unlocklevel", 4);
  // Cleared after the set-up, so whatever is counted below comes from the menu's start.
  store->writes = 0;
  buildMenu();
  EXPECT_EQ(store->writes, 0);
  EXPECT_EQ(cashLabel->text(), "250");
  EXPECT_EQ(cashLabel1->text(), "250");
}

// Both rows start from a balance of 250: a watched video pays 100 and gives 350, a refused one
// leaves 250.
struct VideoCase {
  const char* name;
  bool watched;
  int expectCash;
};

class CashVideoTest : public MainMenuTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(CashVideoTest, TheHostsAnswerDecidesThePay) {
  prefs().setInt("initialvalue", 1);
  prefs().setInt("cash", 250);
  kit::HostSettings settings;
  settings.simulator.videoSucceeds = GetParam().watched;
  kit::installHost(world, settings);
  object("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  buildMenu();
  menu->AD();
  // The request goes out once at the press, whatever the answer will be.
  EXPECT_EQ(commandCount("TestADShowVideo", "Cash"), 1u);
  // Runs 0.2 s past the simulated delay, so the answer has arrived before the balance is read.
  advance(settings.simulator.videoDelay + 0.2f);
  EXPECT_EQ(prefs().getInt("cash"), GetParam().expectCash);
  EXPECT_EQ(store->saveCount(), GetParam().watched ? 1 : 0);  // a paid video is on disk at once
  EXPECT_EQ(cashLabel->text(), std::to_string(GetParam().expectCash));
  EXPECT_EQ(cashLabel1->text(), std::to_string(GetParam().expectCash));
}

INSTANTIATE_TEST_SUITE_P(Answers, CashVideoTest,
                         ::testing::Values(VideoCase{"Watched", true, 350}, VideoCase{"Refused", false, 250}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, AVideoAnsweredAfterTheMenuIsGoneStillPays) {
  prefs().setInt("initialvalue", 1);
  prefs().setInt("cash", 40);
  auto& receiver = object("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  buildMenu();
  menu->AD();
  // The menu is gone before the answer comes, so paying must not depend on the destroyed
  // component. The balance goes from 40 to 140.
  world.destroyImmediate(menu->gameObject());
  // Ends the test if AD() left no callback, so the next line cannot call an empty one.
  ASSERT_TRUE(static_cast<bool>(receiver.Action));
  receiver.Action(true);
  EXPECT_EQ(prefs().getInt("cash"), 140);
}

TEST_F(MainMenuTest, PlaySendsItsCommandsInOrderAndOpensTheDaySelectionASecondLater) {
  buildMenu();
  step();
  menu->PlayButton_OnClick();
  EXPECT_LT(lineIndex("Cell: ADShowNative , parame: 101 "), lineIndex("Cell: TestADInterstitial , parame:  "));
  // The comparison above looks only at the order of two indexes; an index inside the log shows
  // that the line was really written.
  EXPECT_LT(lineIndex("Cell: TestADInterstitial"), log->lines().size());
  EXPECT_TRUE(characterAnimator->getBool("stand"));
  EXPECT_FLOAT_EQ(buttons().speed(), -1.0f);
  EXPECT_TRUE(buttonsClip->isPlaying("MM_Button_appearance"));
  EXPECT_FALSE(menu->exitBool);
  // Brackets the one-second delay: still closed after 0.95 s, open after 0.95 + 0.1 = 1.05 s.
  advance(0.95f);
  EXPECT_FALSE(levelSelectionUi->activeLocally());
  advance(0.1f);
  EXPECT_TRUE(levelSelectionUi->activeLocally());
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogAfterThreeTenths) {
  buildMenu();
  step();
  pressBack();
  EXPECT_FLOAT_EQ(buttons().speed(), -1.0f);
  EXPECT_FALSE(exitDialog->activeLocally());
  advance(0.3f);
  EXPECT_TRUE(exitDialog->activeLocally());
  EXPECT_FALSE(background->activeLocally());
  EXPECT_TRUE(dialogAudio->isPlaying());
  EXPECT_TRUE(menu->exitBool);
}

TEST_F(MainMenuTest, TheBackKeyWithTheDaySelectionOpenDoesNothing) {
  buildMenu();
  step();
  menu->PlayButton_OnClick();
  advance(1.2f);
  pressBack();
  // Longer than the three tenths the exit dialog takes to open, so a late opening would show up
  // here.
  advance(0.5f);
  EXPECT_FALSE(exitDialog->activeLocally());
  EXPECT_TRUE(background->activeLocally());
}

TEST_F(MainMenuTest, TheBackKeyWithTheExitDialogOpenRunsTheOpeningAgainAndTheDialogStays) {
  buildMenu();
  step();
  pressBack();
  advance(0.5f);
  ASSERT_TRUE(exitDialog->activeLocally());
  // Stopped by hand, so that a playing sound at the end proves the second press started it again.
  dialogAudio->stop();
  pressBack();
  EXPECT_NEAR(buttons().time(), buttons().length() - 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(buttons().speed(), -1.0f);
  advance(0.35f);
  EXPECT_TRUE(exitDialog->activeLocally());
  EXPECT_TRUE(dialogAudio->isPlaying());
  EXPECT_FLOAT_EQ(exitClip->state("ExitDialog_Appearance")->speed(), 1.0f);
}

TEST_F(MainMenuTest, NoClosesTheExitDialogAndBringsTheButtonsBack) {
  buildMenu();
  step();
  pressBack();
  advance(0.5f);
  menu->No_ExitButton_OnClick();
  EXPECT_FLOAT_EQ(exitClip->state("ExitDialog_Appearance")->speed(), -1.0f);
  // Closing has two stages: by 0.25 s the background and the buttons are back while the dialog is
  // still active, and by 0.5 s the dialog is off too.
  advance(0.25f);
  EXPECT_TRUE(background->activeLocally());
  EXPECT_FLOAT_EQ(buttons().speed(), 1.0f);
  EXPECT_TRUE(exitDialog->activeLocally());
  advance(0.25f);
  EXPECT_FALSE(exitDialog->activeLocally());
}

// The panels are required references, but their clips' Animations are looked up at run time.
TEST_F(MainMenuTest, PanelsWithoutTheirAnimationsAreNamedAndTheMenuStillWorks) {
  buildMenu();
  world.destroy(*exitClip);
  world.destroy(*panelClip);
  // This frame passes before the press, so the handlers meet panels that have already lost their
  // clips.
  step();
  menu->PlayButton_OnClick();
  // This clip is looked up on the panel's first child, the exit dialog's on the panel itself, so
  // the two errors name different objects.
  EXPECT_TRUE(log->containsError(
      "The menu panel \"LevelSelection_UI\"'s first child (\"LevelSelection_UIChild\") carries no Animation"));
  advance(1.1f);
  EXPECT_TRUE(levelSelectionUi->activeLocally());
  // Called directly because the back key does nothing while the day selection is open.
  menu->ExitButton_OnClick();
  advance(0.35f);
  EXPECT_TRUE(log->containsError("The menu panel \"exit_Dialog\" carries no Animation"));
  EXPECT_TRUE(exitDialog->activeLocally());
  menu->No_ExitButton_OnClick();
  advance(0.5f);
  EXPECT_FALSE(exitDialog->activeLocally()) << "the dialog still closes";
  EXPECT_TRUE(background->activeLocally());
}

TEST_F(MainMenuTest, YesHandsExitingToTheHostWhoseDesktopStandInQuits) {
  buildMenu();
  menu->Yes_ExitButton_OnClick();
  EXPECT_EQ(commandCount("ADShowQuit", ""), 1u);
  EXPECT_TRUE(world.app().quitRequested());
}

TEST_F(MainMenuTest, MoreGamesAndRatingGoToTheChannelAndTheStore) {
  buildMenu();
  menu->MoreAppsButton_OnClick();
  menu->RateusButton_OnClick();
  EXPECT_EQ(commandCount("ADShowMoreExciting", ""), 1u);
  auto& app = static_cast<engine::RecordingApplication&>(world.app());
  // An ASSERT, since the next line indexes the first entry and must not run on an empty list.
  ASSERT_EQ(app.openedUrls.size(), 1u);
  EXPECT_NE(app.openedUrls[0].find("&hl=en"), std::string::npos);
  EXPECT_FALSE(prefs().hasKey("rateus"));
}

TEST_F(MainMenuTest, TheSplashPlaysItsSoundAndLoadsTheMainMenuTwoPointTwoSecondsAfterItsFirstFrame) {
  auto& o = object("Splash");
  auto& audio = o.addComponent<engine::AudioSource>();
  audio.playOnCreate = false;
  audio.clip = engine::AudioClip::silence("splash", 3.0f);
  o.addComponent<game::SplashScreen>().splash_Audio = audio;
  step();
  advance(0.15f);
  EXPECT_FALSE(audio.isPlaying());
  advance(0.1f);
  EXPECT_TRUE(audio.isPlaying());
  // The rest of the wait is measured from here, so the time already spent is added back: one frame
  // from step() and 0.15 + 0.1 = 0.25 s from the two advances. The sum must come to 2.2 s within
  // two and a half frames.
  const float seconds = secondsUntilSceneLoad(4.0f);
  EXPECT_NEAR(seconds + 0.25f + kFrame, 2.2f, 2.5f * kFrame);
  step(2);
  EXPECT_EQ(world.activeScene()->name, "MainMenu");
}

}  // namespace
