/*
 * Tests how hunger and thirst drain, refill, cost health and lead to a revive offer or a recorded
 * cause of the lost day. The constructor gives the player a body with 300 health, lets the first
 * frame fill both needs, then sets them to 100 with drain speeds of 0, so each test turns on only
 * the drain it studies. A need that empties sets its own flag and deals 100 damage once. Refills
 * hold the drain until the next physics step, which runs before the update in a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/results/DayReport.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class NeedsTest : public playertest::PlayerFixture {
 protected:
  NeedsTest() {
    // Added before the first step, because the player picks up its controller by itself and
    // nothing here assigns it.
    controller = &playerObject->addComponent<kit::ThirdPersonController>();
    controller->maxHealth = 300.0f;
    controller->currentHealth = 300.0f;
    player->changeHungerSpeed = 0.0f;
    player->changeThustSpeed = 0.0f;
    // Maxima apart from each other and from the current values a scene leaves: the first frame
    // must take each need from its own maximum.
    player->maxHunger = 80.0f;
    player->maxThust = 60.0f;
    player->currentHunger = 5.0f;
    player->currentThust = 7.0f;
    step();  // first frame: both needs full
    // Copied now because the lines below overwrite both needs, and the first-frame test could no
    // longer read them from the player.
    filledHunger = player->currentHunger;
    filledThust = player->currentThust;
    // The other cases drain from needs of a hundred.
    player->maxHunger = 100.0f;
    player->maxThust = 100.0f;
    player->currentHunger = 100.0f;
    player->currentThust = 100.0f;
    game::GameConstants::isGameStarted = true;
  }
  float hungerBar() const { return player->hunger_image->fillAmount(); }
  float thirstBar() const { return player->thust_image->fillAmount(); }

  kit::ThirdPersonController* controller = nullptr;
  float filledHunger = 0.0f;
  float filledThust = 0.0f;
};

TEST_F(NeedsTest, FirstFrameFillsBothNeedsFromTheirMaximum) {
  EXPECT_FLOAT_EQ(filledHunger, 80.0f);
  EXPECT_FLOAT_EQ(filledThust, 60.0f);
  EXPECT_EQ(player->_thirdPersonController.get(), controller);
}

TEST_F(NeedsTest, DrainsByScaledTimeAndDrawsTheBarOutOfAHundred) {
  player->changeHungerSpeed = 10.0f;
  player->changeThustSpeed = 5.0f;
  // One second at 10 per second takes 100 to 90, drawn as 90 / 100 = 0.90. The tolerances cover
  // advance() rounding to whole frames.
  advance(1.0f);
  EXPECT_NEAR(player->currentHunger, 90.0f, 0.01f);
  EXPECT_NEAR(player->currentThust, 95.0f, 0.01f);
  EXPECT_NEAR(hungerBar(), 0.90f, 0.001f);
  EXPECT_NEAR(thirstBar(), 0.95f, 0.001f);
}

TEST_F(NeedsTest, NoDrainUntilTheDayRunsOrWhileItIsHeld) {
  player->changeHungerSpeed = 10.0f;
  struct Case {
    const char* what;
    bool* flag;
    bool value;
  };
  // value() gives the flag itself, so its address fits the same bool pointer as the plain member
  // checkRevive.
  const Case cases[] = {{"not started", &game::GameConstants::isGameStarted.value(), false},
                        {"paused", &game::GameConstants::isGamePause.value(), true},
                        {"game over", &game::GameConstants::isGameOver.value(), true},
                        {"player dead", &game::GameConstants::isPlayerDead.value(), true},
                        {"revive offer up", &player->checkRevive, true},
                        {"tutorial up", &game::GameConstants::isTutorialOpen.value(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back after each case, so only one flag at a time holds the drain.
    const bool before = *c.flag;
    *c.flag = c.value;
    const float hunger = player->currentHunger;
    step(10);
    EXPECT_FLOAT_EQ(player->currentHunger, hunger);
    *c.flag = before;
  }
  // With every flag restored one frame drains again, which shows that the cases above were really
  // held and not just idle.
  step();
  EXPECT_LT(player->currentHunger, 100.0f);
}

TEST_F(NeedsTest, ANeedLandingExactlyOnZeroIsEmptyAndDealsTheDamage) {
  player->currentHunger = 1.0f;
  player->changeHungerSpeed = 1.0f / kFrame;  // exactly 1 per frame
  // Lands on the boundary, 1 - 1 = 0, which must already count as empty. The damage leaves 300 -
  // 100 = 200, and the five frames that follow must not deal it again.
  step();
  EXPECT_FLOAT_EQ(player->currentHunger, 0.0f);
  EXPECT_TRUE(player->deathDuetoHunger);
  EXPECT_FALSE(player->deathDuetoThust);
  EXPECT_FLOAT_EQ(controller->currentHealth, 200.0f);
  step(5);
  EXPECT_FLOAT_EQ(player->currentHunger, 0.0f);  // an empty need drains no further
  EXPECT_FLOAT_EQ(controller->currentHealth, 200.0f);
}

TEST_F(NeedsTest, ANeedBelowZeroIsLeftAlone) {
  // Already below zero, so the need never passes from full to empty: no flag, no damage and no
  // further drain.
  player->currentThust = -3.0f;
  player->changeThustSpeed = 10.0f;
  step(5);
  EXPECT_FLOAT_EQ(player->currentThust, -3.0f);
  EXPECT_FALSE(player->deathDuetoThust);
  EXPECT_FLOAT_EQ(controller->currentHealth, 300.0f);
}

TEST_F(NeedsTest, BothNeedsEmptyingInOneFrameDealDamageTwice) {
  player->currentHunger = 0.1f;
  player->currentThust = 0.1f;
  player->changeHungerSpeed = 50.0f;
  player->changeThustSpeed = 50.0f;
  // Each need is handled on its own, so one frame deals 300 - 100 - 100 = 100.
  step();
  EXPECT_TRUE(player->deathDuetoHunger);
  EXPECT_TRUE(player->deathDuetoThust);
  EXPECT_FLOAT_EQ(controller->currentHealth, 100.0f);
}

// A refill adds 30 hunger or 50 thirst at once, with no frame needed: 50 + 30 = 80 and 20 + 50 =
// 70. The second round would reach 110 and 120 and is cut to 100.
TEST_F(NeedsTest, RefillsAddTheirAmountsAndClampAtTheMaximum) {
  player->currentHunger = 50.0f;
  player->currentThust = 20.0f;
  player->IncreaseHunger();
  player->IncreaseThust();
  EXPECT_FLOAT_EQ(player->currentHunger, 80.0f);
  EXPECT_FLOAT_EQ(player->currentThust, 70.0f);
  EXPECT_TRUE(player->changingHunger);
  EXPECT_TRUE(player->changingThust);
  player->IncreaseHunger();
  player->IncreaseThust();
  EXPECT_FLOAT_EQ(player->currentHunger, 100.0f);
  EXPECT_FLOAT_EQ(player->currentThust, 100.0f);
}

TEST_F(NeedsTest, NoDrainBetweenARefillAndTheNextPhysicsStepWhichRedrawsTheBar) {
  player->changeHungerSpeed = 10.0f;
  player->currentHunger = 40.0f;
  player->IncreaseHunger();
  // A frame's update runs after its physics step, so this frame's update still sees the refill.
  world.step(0.001f);
  // The short frame ran no physics step, so the refill flag is still up and holds the drain: 40 +
  // 30 stays 70.
  EXPECT_FLOAT_EQ(player->currentHunger, 70.0f);
  EXPECT_TRUE(player->changingHunger);
  step();  // the physics step redraws and releases it; the update then drains again
  EXPECT_FALSE(player->changingHunger);
  EXPECT_NEAR(player->currentHunger, 70.0f - 10.0f * kFrame, 0.001f);
  EXPECT_NEAR(hungerBar(), player->currentHunger / 100.0f, 0.0001f);
}

TEST_F(NeedsTest, ARefilledEmptyNeedShowsItsValueButStaysOutOfTheDrain) {
  player->currentThust = 0.2f;
  player->changeThustSpeed = 20.0f;
  step();
  ASSERT_TRUE(player->deathDuetoThust);
  const float health = controller->currentHealth;
  player->IncreaseThust();
  step();
  const float refilled = player->currentThust;
  // The refill adds 50 to whatever the last drain left, which may be slightly below zero, hence a
  // lower bound instead of exactly 50.
  EXPECT_GT(refilled, 49.0f);
  EXPECT_NEAR(thirstBar(), refilled / 100.0f, 0.0001f);
  advance(1.0f);
  EXPECT_FLOAT_EQ(player->currentThust, refilled);
  // The refill does not clear this flag, and the need stays out of the drain: a full second at 20
  // per second takes nothing.
  EXPECT_TRUE(player->deathDuetoThust);
  EXPECT_FLOAT_EQ(controller->currentHealth, health);
}

TEST_F(NeedsTest, TheLowNeedsReviveOfferNeedsAVideoALowNeedAndTheWishToRevive) {
  struct Case {
    const char* what;
    bool video;
    float hunger;
    float thirst;
    bool dontWant;
    bool offered;
    game::FailCause cause;  // what declining the offer would lose the day to
  };
  using game::FailCause;
  // The limit is strict: 4.9 brings the offer, 5 does not. With both needs low the lower one is
  // the cause, so hunger 3 and thirst 2 give Thirst.
  const Case cases[] = {
      {"low hunger with a video", true, 4.0f, 100.0f, false, true, FailCause::Hunger},
      {"low thirst with a video", true, 100.0f, 4.9f, false, true, FailCause::Thirst},
      {"both low, thirst lower", true, 3.0f, 2.0f, false, true, FailCause::Thirst},
      {"needs at 5 exactly", true, 5.0f, 5.0f, false, false, FailCause::None},
      {"no video ready", false, 1.0f, 1.0f, false, false, FailCause::None},
      {"the player does not want to revive", true, 1.0f, 1.0f, true, false, FailCause::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted case leaves the offer flag up, the dialog shown and the clock at 0.001. All of
    // it is undone here, or the next row would start with an offer already open.
    report->recordFailCause(FailCause::None);
    player->checkRevive = false;
    registry->reviveDialog_UI->setActive(false);
    world.time().setTimeScale(1.0f);
    game::GameConstants::videoIsLoaded = c.video;
    player->currentHunger = c.hunger;
    player->currentThust = c.thirst;
    player->DontWantToRevive = c.dontWant;
    step();
    EXPECT_EQ(player->checkRevive, c.offered);
    EXPECT_EQ(shown(registry->reviveDialog_UI), c.offered);
    EXPECT_FLOAT_EQ(world.time().timeScale(), c.offered ? 0.001f : 1.0f);
    EXPECT_EQ(report->failCause(), c.cause);
  }
}

TEST_F(NeedsTest, TheNeedWhoseDamageKillsIsRecordedAsWhatEndedTheDay) {
  using game::FailCause;
  struct Case {
    const char* what;
    float health;
    bool hungerEmpties;
    FailCause before;  // recorded earlier in the day
    FailCause expect;
  };
  // The cause is recorded only when this damage kills: 100 - 100 = 0 does, 300 - 100 = 200 does
  // not. A living player's earlier TimeOut is replaced, while a player already dead keeps Caught.
  const Case cases[] = {
      {"hunger kills", 100.0f, true, FailCause::None, FailCause::Hunger},
      {"thirst kills", 100.0f, false, FailCause::None, FailCause::Thirst},
      {"survived the time-out's revive, then hunger kills", 100.0f, true, FailCause::TimeOut, FailCause::Hunger},
      {"the damage leaves him standing", 300.0f, true, FailCause::None, FailCause::None},
      {"already beaten down by the police", 0.0f, false, FailCause::Caught, FailCause::Caught},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new body for each row, so damage from one case does not carry into the next.
    auto& body = object(std::string("Body ") + c.what).addComponent<kit::ThirdPersonController>();
    body.maxHealth = 300.0f;
    body.currentHealth = c.health > 0.0f ? c.health : 10.0f;
    // Brings the health from 10 to 0 through takeDamage() instead of writing 0, so the body is
    // dead the way a beating leaves it.
    if (c.health <= 0.0f) body.takeDamage(10.0f);
    player->_thirdPersonController = body;
    report->recordFailCause(c.before);
    // Cleared for each row, because a need that has already emptied would not drain or deal damage
    // again.
    player->deathDuetoHunger = player->deathDuetoThust = false;
    player->currentHunger = c.hungerEmpties ? 0.1f : 100.0f;
    player->currentThust = c.hungerEmpties ? 100.0f : 0.1f;
    player->changeHungerSpeed = player->changeThustSpeed = 50.0f;
    step();
    player->changeHungerSpeed = player->changeThustSpeed = 0.0f;
    EXPECT_TRUE(c.hungerEmpties ? player->deathDuetoHunger : player->deathDuetoThust);
    EXPECT_EQ(report->failCause(), c.expect);
  }
}

TEST_F(NeedsTest, ANeedEmptyingWithAVideoReadyDamagesAndOffersInTheSameFrame) {
  game::GameConstants::videoIsLoaded = true;
  player->DontWantToRevive = false;
  player->currentHunger = 0.1f;
  player->changeHungerSpeed = 50.0f;
  // One update does both: the emptied need deals its damage and, being under 5, also brings the
  // offer.
  step();
  EXPECT_TRUE(player->deathDuetoHunger);
  EXPECT_FLOAT_EQ(controller->currentHealth, 200.0f);
  EXPECT_TRUE(player->checkRevive);
  // While the offer is up nothing drains, even at the near-stopped clock.
  const float thirst = player->currentThust;
  // So high because the clock runs at 0.001: 1000 x 0.001 is still about 1 per unscaled second,
  // enough for a wrongly running drain to show within ten frames.
  player->changeThustSpeed = 1000.0f;
  step(10);
  EXPECT_FLOAT_EQ(player->currentThust, thirst);
}

// A newly built player turns the offer down, which is why tests that expect one set
// DontWantToRevive to false first.
TEST_F(NeedsTest, ConstructionDefaultRefusesTheOffer) {
  auto& other = object("Other").addComponent<game::TpsPlayerController>();
  EXPECT_TRUE(other.DontWantToRevive);
}

}  // namespace
