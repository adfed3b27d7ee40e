/*
 * Checks the second chance offered after a time-out or an exhausted need, the refill it brings,
 * and the rating prompt. Accepting goes from RV_Yes through a video request to the host and back
 * into RV_YesResult, where true refills and resumes and false loses the day as RV_No does. Some
 * tests pass the answer in by hand, others install the simulated host and wait for it. The steps
 * share the GameConstants flags, the player's needs, the registry's dialogs and the world's time
 * scale. The closing tests feed events of the video SDK to their listener.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Application.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/core/GameConstants.h"
#include "game/day/GamePlayScript.h"
#include "game/results/GameOverScript.h"
#include "game/results/GameUtilities.h"
#include "game/results/RateUsPrompt.h"
#include "game/results/RewardedVideoEvents.h"
#include "kit/ads/RewardedVideoAds.h"
#include "kit/ads/installAds.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"
#include "tests/game/core/GameplayFixture.h"
#include "tests/game/day/DayDriverParts.h"
#include "tests/TestNames.h"

namespace {

using game::GameConstants;
using game::GameUtilities;

class ReviveTest : public daytest::GameplayFixture {
 protected:
  void SetUp() override {
    buildRegistry();
    step();
    // Low enough that the refill is not capped: 40 + 30 gives hunger 70, and 30 + 50 gives thirst
    // 80.
    player->currentHunger = 40.0f;
    player->currentThust = 30.0f;
  }
  // The state the needs' revive offer leaves behind.
  void openNeedsOffer() {
    // Nearly stopped but not zero. Whatever ends the offer has to bring this back to exactly 1.
    world.time().setTimeScale(0.001f);
    player->checkRevive = true;
    player->DontWantToRevive = false;
    registry->reviveDialog_UI->setActive(true);
  }
  void expectLostDay() {
    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_TRUE(shown(registry->gameOver_UI));
    EXPECT_FALSE(shown(registry->reviveDialog_UI));
    // At 0.001 a two-second wait in game time would last 2000 real seconds, so the buttons depend
    // on this being restored.
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(player->checkRevive);
    EXPECT_TRUE(player->DontWantToRevive);
  }
  // The cast is unchecked and relies on the fixture's world running a recording application.
  engine::RecordingApplication& app() { return static_cast<engine::RecordingApplication&>(world.app()); }
};

TEST_F(ReviveTest, YesAsksTheHostForTheReviveVideoAndHidesTheDialog) {
  openNeedsOffer();
  // Something has to be there to receive the host's answer, or RV_Yes does not get as far as
  // hiding the dialog.
  auto& receiver = object("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  results->RV_Yes();
  EXPECT_EQ(commandCount("TestADShowVideo", "revive"), 1u);
  // The receiver now holds the callback that will run when the answer arrives.
  EXPECT_TRUE(static_cast<bool>(receiver.Action));
  EXPECT_FALSE(shown(registry->reviveDialog_UI));
  // Asking is not yet an answer: the game stays slowed and the day undecided until the video is
  // over.
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.001f);
  EXPECT_FALSE(GameConstants::levelFailed);
}

TEST_F(ReviveTest, AWatchedVideoAfterTheTimeOutRestoresTheCharacter) {
  results->FailChecker();
  // Raised by hand so that finding it cleared afterwards means something.
  GameConstants::videoIsLoaded = true;
  results->RV_Yes();
  results->RV_YesResult(true);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_FALSE(GameConstants::videoIsLoaded);
  EXPECT_FLOAT_EQ(player->currentThust, 80.0f);
  EXPECT_FLOAT_EQ(player->currentHunger, 70.0f);
  EXPECT_TRUE(player->changingThust);
  EXPECT_TRUE(player->changingHunger);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(GameConstants::levelFailed);
}

TEST_F(ReviveTest, AFailedVideoEndsTheDayLikeNo) {
  openNeedsOffer();
  results->RV_Yes();
  results->RV_YesResult(false);
  expectLostDay();
}

TEST_F(ReviveTest, NoAfterANeedsOfferLosesTheDayAndTheButtonsStillWork) {
  openNeedsOffer();
  results->RV_No();
  expectLostDay();
  EXPECT_EQ(results->gameOverTitle_text->text(), "任务失败");
  results->RestartButton_OnClick();
  // Shows that the slowed clock was restored, since the load still comes after two ordinary
  // seconds.
  EXPECT_NEAR(secondsUntilSceneLoad(5.0f), 2.0f, 1.5f * kFrame);
}

TEST_F(ReviveTest, ADayAfterATimeOutWithoutReviveStartsWithTheCharacterAlive) {
  GameConstants::levelNo = 3;
  results->FailChecker();
  results->RV_No();
  results->RestartButton_OnClick();
  ASSERT_NEAR(secondsUntilSceneLoad(5.0f), 2.0f, 1.5f * kFrame);
  step(3);
  ASSERT_EQ(world.activeScene()->name, "GamePlay");
  EXPECT_TRUE(GameConstants::isPlayerDead);  // no reset clears it
  daytest::addCompleteDayDriver(world.createObject("GamePlay"));
  // Adding the day driver clears the flag at once, with no step in between, and leaves the day
  // number alone.
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_EQ(GameConstants::levelNo, 3);
}

TEST_F(ReviveTest, YesWithNothingToReceiveTheAnswerKeepsTheDialogOpen) {
  results->FailChecker();
  // No receiver exists in this world, so the request has nowhere to return an answer and the offer
  // must not vanish.
  results->RV_Yes();
  EXPECT_TRUE(shown(registry->reviveDialog_UI));
  EXPECT_EQ(commandCount("TestADShowVideo", "revive"), 1u);  // logged, but never reached the host
  EXPECT_TRUE(log->containsError("the revive dialog stays open"));
  // The player can still decline, so a failed request does not leave the game stuck on the dialog.
  results->RV_No();
  EXPECT_TRUE(GameConstants::levelFailed);
}

struct ControlsCase {
  const char* name;
  bool seated;
  bool looting;  // the time ran out over an open container: the loot screen, not the walking, comes back
  bool expectControls;
};

class ControlsAfterReviveTest : public ReviveTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(ControlsAfterReviveTest, AWatchedVideoAfterTheTimeOutGivesTheControlsBackUnlessSeated) {
  // Marks the player as seated or not for this case.
  animator->parameters.push_back({"SitOn", GetParam().seated});
  // When seated or looting, the walking controls are hidden before the time runs out, so the
  // revive must not switch them on.
  if (GetParam().seated || GetParam().looting) registry->player_UI->setActive(false);
  registry->garabageCollector_UI->setActive(GetParam().looting);
  results->FailChecker();
  // The time-out hides the controls in every case, so what is visible later is the work of the
  // revive.
  ASSERT_FALSE(shown(registry->player_UI));
  results->RV_YesResult(true);
  EXPECT_EQ(shown(registry->player_UI), GetParam().expectControls);
  EXPECT_EQ(shown(registry->garabageCollector_UI), GetParam().looting);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_FALSE(GameConstants::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Where, ControlsAfterReviveTest,
                         ::testing::Values(ControlsCase{"Walking", false, false, true},
                                           ControlsCase{"SeatedBegging", true, false, false},
                                           ControlsCase{"Looting", false, true, false}),
                         [](const ::testing::TestParamInfo<ControlsCase>& info) { return std::string(info.param.name); });

TEST_F(ReviveTest, ARefillWithoutATimeOutLeavesTheControlsAlone) {
  registry->player_UI->setActive(false);  // a dialog of the day holds them
  // No time-out came first, so the refill has no controls to give back and must not override the
  // dialog that hid them.
  results->GetEnergy();
  EXPECT_FALSE(shown(registry->player_UI));
}

struct HostAnswerCase {
  const char* name;
  bool videoSucceeds;
};

class ReviveVideoTest : public ReviveTest, public ::testing::WithParamInterface<HostAnswerCase> {};

TEST_P(ReviveVideoTest, TheHostsAnswerDecidesBetweenReviveAndALostDay) {
  kit::HostSettings settings;
  // The simulated host takes its settings at installation, so the answer is chosen before that.
  settings.simulator.videoSucceeds = GetParam().videoSucceeds;
  kit::installHost(world, settings);
  object("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  results->FailChecker();
  // Combines both offers: the time-out has marked the player dead, and this adds the slowed clock
  // and the needs' flags, so one answer has to undo all of it.
  openNeedsOffer();
  results->RV_Yes();
  // Waits a little longer than the simulated video takes.
  advance(settings.simulator.videoDelay + 0.2f);
  if (GetParam().videoSucceeds) {
    EXPECT_FALSE(GameConstants::isPlayerDead);
    EXPECT_FLOAT_EQ(player->currentThust, 80.0f);
    EXPECT_FLOAT_EQ(player->currentHunger, 70.0f);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(GameConstants::levelFailed);
  } else {
    expectLostDay();
    // A refused video refills nothing, so the thirst keeps its starting value.
    EXPECT_FLOAT_EQ(player->currentThust, 30.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviveVideoTest,
                         ::testing::Values(HostAnswerCase{"Watched", true}, HostAnswerCase{"Refused", false}),
                         [](const ::testing::TestParamInfo<HostAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

struct RefillCase {
  float thirst;
  float hunger;
  float expectThirst;
  float expectHunger;
};

class RefillTest : public ReviveTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, GetEnergyRaisesBothNeedsUpToTheirMaxima) {
  const RefillCase c = GetParam();
  player->currentThust = c.thirst;
  player->currentHunger = c.hunger;
  // Dead and slowed beforehand, so the refill has both to undo.
  GameConstants::isPlayerDead = true;
  world.time().setTimeScale(0.001f);
  results->GetEnergy();
  // Thirst gains 50 and hunger 30, each capped at 100: from 80 and 50 the sums are 130 and 80,
  // which end as 100 and 80.
  EXPECT_FLOAT_EQ(player->currentThust, c.expectThirst);
  EXPECT_FLOAT_EQ(player->currentHunger, c.expectHunger);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// Test names may hold only letters, digits and underscores, so the helper formats the numbers;
// std::to_string would put a decimal point in them.
INSTANTIATE_TEST_SUITE_P(Needs, RefillTest,
                         ::testing::Values(RefillCase{80.0f, 50.0f, 100.0f, 80.0f},
                                           RefillCase{10.0f, 90.0f, 60.0f, 100.0f},
                                           RefillCase{0.0f, 0.0f, 50.0f, 30.0f},
                                           RefillCase{100.0f, 100.0f, 100.0f, 100.0f}),
    ([](const auto& info) { return "Thirst" + testnames::fromNumber(info.param.thirst) + "Hunger" + testnames::fromNumber(info.param.hunger); }));

TEST_F(ReviveTest, GetEnergyLeavesTheOfferStateAlone) {
  openNeedsOffer();
  results->GetEnergy();
  // The refill restores the needs and the clock but does not answer the offer: the dialog and the
  // flags are left to the code that closes it.
  EXPECT_TRUE(player->checkRevive);
  EXPECT_FALSE(player->DontWantToRevive);
  EXPECT_TRUE(shown(registry->reviveDialog_UI));
}

TEST_F(ReviveTest, RatingYesOpensTheStorePageAndRemembersTheAnswer) {
  results->RateUs_Yes();
  ASSERT_EQ(app().openedUrls.size(), 1u);
  EXPECT_EQ(app().openedUrls[0], GameUtilities::rateUsUrl());
  EXPECT_FALSE(shown(registry->rateUs_UI));
  // 2 records a yes and 1 a no, and either one keeps the prompt from coming back.
  EXPECT_EQ(prefs().getInt("rateus"), 2);
}

TEST_F(ReviveTest, RatingNoOpensNothing) {
  results->RateUs_No();
  EXPECT_TRUE(app().openedUrls.empty());
  EXPECT_FALSE(shown(registry->rateUs_UI));
  EXPECT_EQ(prefs().getInt("rateus"), 1);
}

TEST(GameUtilitiesTest, TheStoreAddressCarriesThePackageIdentifier) {
  // The name is static and shared with other tests, so the old value is put back at the end.
  const std::string saved = GameUtilities::PACKAGE_NAME;
  GameUtilities::PACKAGE_NAME = "P";
  const std::string url = GameUtilities::rateUsUrl();
  EXPECT_EQ(url, GameUtilities::STORE_DETAILS_URL + "?id=P&hl=en");
  engine::RecordingApplication app;
  GameUtilities::rateUsLink(app);
  GameUtilities::moreAppsLink(app);
  ASSERT_EQ(app.openedUrls.size(), 2u);
  EXPECT_EQ(app.openedUrls[0], url);
  EXPECT_EQ(app.openedUrls[1], GameUtilities::MORE_APPS_URL);
  GameUtilities::PACKAGE_NAME = saved;
}

struct PromptCase {
  const char* name;
  int wonDay;
  int rateus;
  bool won;
  bool expectPrompt;
};

class RateUsPromptTest : public ReviveTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RateUsPromptTest, ThePromptComesASecondAfterAWonPanelFromTheThirdDayUntilAnswered) {
  const PromptCase c = GetParam();
  // Hidden to start with, so that only the prompt can show it.
  registry->rateUs_UI->setActive(false);
  // Sits on the game-over panel, which the result opens, so the one-second wait is measured from
  // the end of the day.
  auto& trigger = registry->gameOver_UI->addComponent<game::RateUsPrompt>();
  trigger.rateUs_UI = registry->rateUs_UI;
  // A 0 leaves the key absent, which stands for a player who has not answered yet.
  if (c.rateus) prefs().setInt("rateus", c.rateus);
  GameConstants::levelNo = c.wonDay;
  if (c.won) results->LevelComplete();
  else results->LevelFailed();
  // 0.9 and then 1.1 seconds enclose the one-second delay.
  advance(0.9f);
  EXPECT_FALSE(shown(registry->rateUs_UI));
  advance(0.2f);
  EXPECT_EQ(shown(registry->rateUs_UI), c.expectPrompt);
}

// Winning day 2 already moves the day number to 3, yet no prompt is due, so the limit applies to
// the day won and not to the current number.
INSTANTIATE_TEST_SUITE_P(Moments, RateUsPromptTest,
                         ::testing::Values(PromptCase{"DayThreeWon", 3, 0, true, true},
                                           PromptCase{"DayTwoWon", 2, 0, true, false},
                                           PromptCase{"DayFiveLost", 5, 0, false, false},
                                           PromptCase{"AlreadyDeclined", 4, 1, true, false},
                                           PromptCase{"AlreadyRated", 6, 2, true, false}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

class RewardedVideoEventsTest : public ReviveTest {
 protected:
  void SetUp() override {
    ReviveTest::SetUp();
    kit::RewardedVideoSettings settings;
    // Without a load at the start, the ready flag changes only through the events a test emits.
    settings.loadOnStart = false;
    ads = &kit::installAds(world, settings);
    // Added after the SDK is installed, because the listener looks for it as soon as it is
    // created.
    object("AdsListener").addComponent<game::RewardedVideoEvents>();
  }
  kit::RewardedVideoAds* ads = nullptr;
};

TEST_F(RewardedVideoEventsTest, TheReadyFlagFollowsTheSdk) {
  ads->emitLoaded();
  EXPECT_TRUE(GameConstants::videoIsLoaded);
  ads->emitShown();
  EXPECT_FALSE(GameConstants::videoIsLoaded);
  // Raised again so that the failure has a flag to clear. The closing event after it finds the
  // flag down and must not raise it.
  ads->emitLoaded();
  ads->emitFailed("no fill");
  EXPECT_FALSE(GameConstants::videoIsLoaded);
  ads->emitClosed();
  EXPECT_FALSE(GameConstants::videoIsLoaded);
}

TEST_F(RewardedVideoEventsTest, AGrantedRewardRunsTheRefillEvenWithNoOfferOpen) {
  world.time().setTimeScale(0.001f);
  GameConstants::videoIsLoaded = true;
  // The reward comes straight from the SDK, with no dialog open and no RV_Yes before it, and still
  // refills and restores the clock.
  ads->emitRewardGranted("revive");
  EXPECT_FLOAT_EQ(player->currentThust, 80.0f);
  EXPECT_FLOAT_EQ(player->currentHunger, 70.0f);
  EXPECT_FALSE(GameConstants::videoIsLoaded);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST(RewardedVideoEventsAlone, AWorldWithoutTheSdkIsAnErrorLine) {
  engine::World world;
  auto log = std::make_shared<engine::CaptureSink>();
  world.log().addSink(log);
  world.createObject("AdsListener").addComponent<game::RewardedVideoEvents>();
  // The error is logged while the component is being added; no step is needed, and the world
  // carries on.
  EXPECT_TRUE(log->containsError("rewarded-video SDK"));
}

}  // namespace
