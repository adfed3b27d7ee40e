/*
 * Tests the player's two street interactions, searching a garbage container and taking pennies
 * from a civilian. Each suite's constructor adds its own objects to the shared player world, runs
 * one frame and only then marks the game as started. Container contacts are made by moving the
 * player and stepping. A won reward is raised through the static event
 * SliderArrow::_OnGetReward(), which acts on the container the player currently holds. Outcomes
 * are read from the driver's counters, the item manager, the HUD and the registry's widgets.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/CivilianWithPenny.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "kit/controller/ItemManager.h"
#include "kit/path/PathFollower.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Compared for exact equality with the HUD line, so it must match the game's text letter for
// letter.
constexpr const char* kUsedMessage = "You Have Already Equiped Items from this Garbage Container";

class GarbageInteractionTest : public playertest::PlayerFixture {
 protected:
  GarbageInteractionTest() {
    panel = &lootPanel();
    items = &playerObject->addComponent<kit::ItemManager>();
    container = &garbageContainer(*items);
    container->_ItemRefenrce.id = 7;
    container->itemDiscription = "An old radio";
    container->itemName = "radio";
    step();
    game::GameConstants::isGameStarted = true;
  }
  // The container's trigger is 2 m across and centred at x = 10, so it spans 9 to 11 and the
  // player lands in its middle. The step is needed for the contact to be delivered.
  void enter() {
    movePlayer({10.0f, 0.0f, 0.0f});
    step();
  }
  void leave() {
    movePlayer({0.0f, 0.0f, 0.0f});
    step();
  }
  bool openButton() const { return shown(registry->garbageOpen_Button); }

  game::GarbageItems_UI* panel = nullptr;
  kit::ItemManager* items = nullptr;
  game::GarbageItemContainer* container = nullptr;
};

TEST_F(GarbageInteractionTest, AFreshContainerOffersTheOpenButtonFromTheFirstStepInsideUntilLeaving) {
  enter();  // the first step of a contact is an enter only
  EXPECT_FALSE(openButton());
  step();
  EXPECT_TRUE(openButton());
  EXPECT_EQ(player->_garabeContainer.get(), container);
  leave();
  EXPECT_FALSE(openButton());
  EXPECT_EQ(player->_garabeContainer.get(), nullptr);
  EXPECT_FALSE(hud->isShowing());
}

// A press hides the button but does not end the contact: the container is still unused and the
// player still inside, so the next step offers it again.
TEST_F(GarbageInteractionTest, ThePressedOpenButtonComesBackOnTheNextStepInside) {
  enter();
  step();
  player->GarbageOpenButton_OnClick();
  EXPECT_FALSE(openButton());
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_TRUE(shown(registry->garabageCollector_UI));
  EXPECT_TRUE(panel->itemContainer_Animation->enabled());
  EXPECT_EQ(panel->item_text->text(), "-单击问号以查找唯一项目。");
  step();
  EXPECT_TRUE(openButton());
}

TEST_F(GarbageInteractionTest, AWonRewardUsesTheContainerCountsOneItemAndDropsTheButton) {
  enter();
  step();
  // Raises the event directly, without opening the container; being inside is enough for the
  // reward to find it.
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_TRUE(container->isUsed);
  EXPECT_EQ(items->amountOf(7), 1);
  EXPECT_EQ(driver->currentCollected_Items, 1);
  EXPECT_EQ(panel->item_text->text(), "An old radio");
  EXPECT_EQ(panel->itemName, "radio");
  // One more step of contact with the now used container hides the button and clears the player's
  // reference.
  step();
  EXPECT_FALSE(openButton());
  EXPECT_EQ(player->_garabeContainer.get(), nullptr);
  // The container is gone from the player's hands: another reward counts nothing.
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_EQ(driver->currentCollected_Items, 1);
  EXPECT_EQ(items->amountOf(7), 1);
}

TEST_F(GarbageInteractionTest, ARewardOutsideAnyContainerCountsNothing) {
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_EQ(driver->currentCollected_Items, 0);
  EXPECT_FALSE(container->isUsed);
  EXPECT_EQ(items->amountOf(7), 0);
  // The second way of having no container: entering set the reference, and leaving cleared it
  // again.
  enter();
  step();
  leave();
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_EQ(driver->currentCollected_Items, 0);
}

TEST_F(GarbageInteractionTest, AUsedContainerShowsItsMessageOnEveryEntryAndNeverTheButton) {
  container->isUsed = true;
  enter();
  EXPECT_EQ(hud->current(), kUsedMessage);
  step(3);
  EXPECT_FALSE(openButton());
  leave();
  enter();
  EXPECT_EQ(hud->queued(), 1u);  // the second line waits for the first
  EXPECT_FALSE(openButton());
}

TEST_F(GarbageInteractionTest, AfterGameOverEnteringDoesNothingButTheOpenButtonStillShows) {
  game::GameConstants::isGameOver = true;
  // A used container normally shows its message on entry, so a silent HUD proves that the entry
  // was ignored.
  container->isUsed = true;
  enter();
  EXPECT_FALSE(hud->isShowing());
  leave();
  // Made unused again, because a used container never offers the button.
  container->isUsed = false;
  enter();
  step();
  EXPECT_TRUE(openButton());
}

TEST_F(GarbageInteractionTest, TheRewardHandlerIsSubscribedOnlyWhileEnabled) {
  enter();
  step();
  player->setEnabled(false);
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_FALSE(container->isUsed);
  player->setEnabled(true);
  // The container reference outlives the disabling, so the same reward now counts without another
  // step.
  game::SliderArrow::_OnGetReward().invoke();
  EXPECT_TRUE(container->isUsed);
  // One entry, not two: a handler added again without being removed would run twice for each
  // reward.
  EXPECT_EQ(game::SliderArrow::_OnGetReward().size(), 1u);
}

class PennyTest : public playertest::PlayerFixture {
 protected:
  // The coin starts inactive, so seeing it active later is the work of the exchange. The path is
  // 50 m at speed 1, far longer than the tests run, so the giver does not reach its end.
  PennyTest() {
    civilian = &object("Giver");
    civilian->transform().setPosition({3.0f, 0.0f, 0.0f});
    path = &civilian->addComponent<kit::PathFollower>();
    path->points = {{3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 50.0f}};
    path->speed = 1.0f;
    path->faceDirection = false;
    giverAnimator = &civilian->addComponent<engine::Animator>();
    giverAnimator->parameters.push_back({"give", false});
    penny = &civilian->addComponent<game::CivilianWithPenny>();
    coin = &object("Coin", false);
    penny->coinAnimation = coin->addComponent<engine::Animation>();
    step();
    game::GameConstants::isGameStarted = true;
    player->civilianForPenny = *civilian;
    registry->pennyButton->setActive(true);
  }

  engine::GameObject* civilian = nullptr;
  kit::PathFollower* path = nullptr;
  engine::Animator* giverAnimator = nullptr;
  game::CivilianWithPenny* penny = nullptr;
  engine::GameObject* coin = nullptr;
};

TEST_F(PennyTest, APressStopsTheGiverCountsTheCoinThreeSecondsLaterAndLetsItWalkOnASecondAfter) {
  player->GetPennyFromCivilian();
  EXPECT_TRUE(game::GameConstants::isBusyCollectingMoney);
  EXPECT_TRUE(log->containsInfo("Civilian is ready to give Penny"));
  EXPECT_FALSE(shown(registry->pennyButton));
  EXPECT_TRUE(path->isPaused());
  EXPECT_TRUE(giverAnimator->getBool("give"));
  // It turns towards the player at the origin, along -x.
  EXPECT_NEAR((civilian->transform().rotation() * glm::vec3(0, 0, 1)).x, -1.0f, 0.001f);

  // Brackets both delays: nothing at 2.9 s, ten pennies and the coin at 3.1 s, still busy at 3.9
  // s, released at 4.1 s. The final count of 10 shows that the donation is not added twice.
  advance(2.9f);
  EXPECT_EQ(driver->currentCollected_Pennis, 0);
  EXPECT_FALSE(coin->activeLocally());
  advance(0.2f);
  EXPECT_EQ(driver->currentCollected_Pennis, 10);
  EXPECT_TRUE(coin->activeLocally());
  EXPECT_TRUE(path->isPaused());

  advance(0.8f);
  EXPECT_TRUE(game::GameConstants::isBusyCollectingMoney);
  advance(0.2f);
  EXPECT_FALSE(game::GameConstants::isBusyCollectingMoney);
  EXPECT_FALSE(path->isPaused());
  EXPECT_FALSE(giverAnimator->getBool("give"));
  EXPECT_FALSE(coin->activeLocally());
  EXPECT_EQ(driver->currentCollected_Pennis, 10);
}

TEST_F(PennyTest, TheDonationThatReachesTheTargetEndsTheDayAndTheGiverStillWalksOn) {
  // The fixture's target is 1000; lowered to 10, a single donation reaches it.
  driver->totalPenniesToCollect = 10;
  player->GetPennyFromCivilian();
  advance(3.1f);
  EXPECT_TRUE(game::GameConstants::isGameOver);
  // Passes the four-second mark with the game already over. The release must still run, or the
  // giver would stay paused and the busy flag raised.
  advance(1.0f);
  EXPECT_FALSE(path->isPaused());
  EXPECT_FALSE(giverAnimator->getBool("give"));
  EXPECT_FALSE(game::GameConstants::isBusyCollectingMoney);
}

TEST_F(PennyTest, APressWithNobodyToGiveIsAnErrorAndLeavesTheExchangeOpen) {
  player->civilianForPenny.reset();
  player->GetPennyFromCivilian();
  EXPECT_TRUE(log->containsError("TpsPlayerController.civilianForPenny"));
  EXPECT_FALSE(game::GameConstants::isBusyCollectingMoney);
  // Longer than the four seconds of a whole exchange, so a donation started in spite of the error
  // would be counted by now.
  advance(5.0f);
  EXPECT_EQ(driver->currentCollected_Pennis, 0);
}

}  // namespace
