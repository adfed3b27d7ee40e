/*
 * Follows a piece of loot from the garbage container through the loot panel and the slider to the
 * inventory. The fixture prepares one container with two of item 3, and a panel with a question
 * mark picture and a waiting animation. Most tests check one part alone by calling its methods.
 * The last runs the whole path: open the container, stop the arrow on green, and find the item
 * both on the panel and in the inventory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "kit/controller/ItemManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Compared whole with the panel's text, so it must match that text to the character, with the
// leading hyphen.
constexpr const char* kHint = "-单击问号以查找唯一项目。";

class GarbageLootTest : public playertest::PlayerFixture {
 protected:
  GarbageLootTest() {
    panel = &lootPanel();
    image = panel->itemContainer_image.get();
    // Neither white nor opaque, so a test can tell whether a call has touched the colour.
    image->setColor(engine::Color{0.2f, 0.2f, 0.2f, 0.5f});
    waiting = panel->itemContainer_Animation.get();
    // The clip loops, so the animation keeps playing until something stops it, and a stop cannot
    // be mistaken for a clip that ran out.
    auto wobble = std::make_shared<engine::AnimationClip>("Wobble", 1.0f, engine::WrapMode::Loop);
    waiting->clip = wobble;
    waiting->addClip(wobble);
    waiting->playOnStart = false;
    panel->defaultItem_Image = questionMark;

    items = &playerObject->addComponent<kit::ItemManager>();
    container = &garbageContainer(*items);
    container->_ItemRefenrce.id = 3;
    // An amount of 2 lets the tests see that the whole amount is handed over and not just one
    // piece.
    container->_ItemRefenrce.amount = 2;
    container->itemSprite = radio;
    container->itemDiscription = "A radio that still plays";
    container->itemName = "radio";
    step();
    game::GameConstants::isGameStarted = true;
  }

  // Sprites are compared by pointer, which is what tells the two blank ones apart. The colour is
  // left out on purpose, because returning to the default look does not reset it.
  bool defaultLook() const {
    return image->sprite() == questionMark && panel->item_text->text() == kHint && !shown(panel->itemUnlockSprite);
  }

  std::shared_ptr<engine::Sprite> questionMark = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> radio = std::make_shared<engine::Sprite>();
  game::GarbageItems_UI* panel = nullptr;
  engine::Image* image = nullptr;
  engine::Animation* waiting = nullptr;
  kit::ItemManager* items = nullptr;
  game::GarbageItemContainer* container = nullptr;
};

TEST_F(GarbageLootTest, TheDefaultLookShowsTheQuestionMarkAndTheHintWithoutTouchingTheColour) {
  // Shows the unlock picture first, so the call has something to hide.
  panel->itemUnlockSprite->setActive(true);
  panel->DefualtGarbageItem_UI();
  EXPECT_TRUE(defaultLook());
  EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.2f, 0.2f, 0.5f}));
}

TEST_F(GarbageLootTest, ARevealShowsTheItemInWhiteAndStopsTheWaitingAnimation) {
  // Has to be playing beforehand, or the check that it stopped would prove nothing.
  waiting->play();
  panel->UpdateItems_OnUI(radio, "A radio that still plays", "radio");
  EXPECT_EQ(image->sprite(), radio);
  EXPECT_EQ(panel->item_text->text(), "A radio that still plays");
  EXPECT_EQ(panel->itemName, "radio");
  EXPECT_TRUE(shown(panel->itemUnlockSprite));
  EXPECT_FALSE(waiting->isPlaying());
  EXPECT_EQ(image->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // Back to the default look: the white stays.
  panel->DefualtGarbageItem_UI();
  EXPECT_TRUE(defaultLook());
  EXPECT_EQ(image->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(GarbageLootTest, TheContainerHandsItsItemOutOnceThroughThePanelAndTheInventory) {
  container->UpdateReward();
  EXPECT_TRUE(container->isUsed);
  EXPECT_EQ(items->amountOf(3), 2);  // immediately, not on the next frame
  EXPECT_EQ(image->sprite(), radio);
}

TEST_F(GarbageLootTest, EveryOpeningShowsTheHintAgainAndPlaysTheWaitingAnimation) {
  // The player must be at the container, and the frames must have run, before the open button has
  // something to act on.
  movePlayer({10.0f, 0.0f, 0.0f});
  step(2);
  player->GarbageOpenButton_OnClick();
  EXPECT_TRUE(defaultLook());
  EXPECT_TRUE(waiting->isPlaying());
  // Changes the picture and the text and stops the animation, so the second opening has something
  // to undo.
  panel->UpdateItems_OnUI(radio, "A radio that still plays", "radio");
  panel->BackButton_OnClick();
  EXPECT_FALSE(shown(registry->garabageCollector_UI));
  EXPECT_TRUE(shown(registry->player_UI));
  EXPECT_TRUE(shown(registry->garbageOpen_Button));
  player->GarbageOpenButton_OnClick();
  EXPECT_TRUE(defaultLook());
  EXPECT_TRUE(waiting->isPlaying());
}

TEST_F(GarbageLootTest, TheSliderPanelAndTheInventoryButton) {
  panel->OpenSlidingDialog();
  EXPECT_TRUE(shown(panel->gameSlider_UI));
  panel->CloseSlidingDialog();
  EXPECT_FALSE(shown(panel->gameSlider_UI));
  // Sets the two panels by hand as they are while looting, since no container is opened in this
  // test.
  registry->garabageCollector_UI->setActive(true);
  registry->player_UI->setActive(false);
  panel->InventoryButton_OnClick();
  EXPECT_FALSE(shown(registry->garabageCollector_UI));
  EXPECT_TRUE(shown(registry->player_UI));
  // Unlike BackButton_OnClick(), which leaves the open button showing, this way out hides it.
  EXPECT_FALSE(shown(registry->garbageOpen_Button));
}

TEST_F(GarbageLootTest, AWholeLootFromOpeningToAGreenStopYieldsOneItem) {
  auto& arrowObject = object("Arrow");
  auto& collider = arrowObject.addComponent<engine::BoxCollider2D>();
  collider.size = {0.2f, 1.0f};
  collider.isTrigger = true;
  auto& sweep = arrowObject.addComponent<engine::Animation>();
  // The clip is given only a name, a length and a wrap mode, so the arrow stays at the origin
  // while it plays and the stop is sure to land on green.
  auto clip = std::make_shared<engine::AnimationClip>("SliderAnimation", 10.0f, engine::WrapMode::Loop);
  sweep.clip = clip;
  sweep.addClip(clip);
  sweep.play();
  auto& arrow = arrowObject.addComponent<game::SliderArrow>();
  arrow._garabageItem_UI = *panel;
  arrow.sliderAnimation = sweep;
  arrow.arrowCllider = collider;
  arrow.resultArrow = &object("resultArrow").addComponent<engine::Text>();
  auto& green = object("Green");
  green.setTag("greenstop");
  green.addComponent<engine::BoxCollider2D>();  // under the arrow at the origin

  movePlayer({10.0f, 0.0f, 0.0f});
  step(2);
  player->GarbageOpenButton_OnClick();
  panel->OpenSlidingDialog();
  // Lets a frame pass with the slider open, so the two colliders have met before the arrow is
  // stopped.
  step();
  arrow.StopTheSlider();
  // The outcome of a stop is delayed; 2.5 s covers both the closing of the slider and the handing
  // out of the item.
  advance(2.5f);
  EXPECT_FALSE(shown(panel->gameSlider_UI));
  // The driver counts the loot as one item, while the inventory receives its amount of 2.
  EXPECT_EQ(driver->currentCollected_Items, 1);
  EXPECT_EQ(items->amountOf(3), 2);
  EXPECT_TRUE(container->isUsed);
  EXPECT_EQ(panel->item_text->text(), "A radio that still plays");
  EXPECT_FALSE(shown(registry->garbageOpen_Button));
  // The player lets go of the used container and the open button is hidden, so nothing is left to
  // open twice.
  EXPECT_EQ(player->_garabeContainer.get(), nullptr);
}

}  // namespace
