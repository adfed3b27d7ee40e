/*
 * Switches the loot panel between its default hint and a found item, and opens or closes the
 * screens around it. GarbageItemContainer supplies the item through UpdateItems_OnUI, while the
 * remaining operations are registered by name for binding. Visibility is changed by activating
 * whole objects, and the player's controls are reached through the GameManager registry.
 */
#include "game/player/GarbageItems_UI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/registry/GameManager.h"

namespace game {

void GarbageItems_UI::describe(engine::Describer& d) {
  d.field("itemContainer_image", itemContainer_image, engine::kRequired);
  d.field("item_text", item_text, engine::kRequired);
  d.field("defaultItem_Image", defaultItem_Image);
  d.field("itemContainer_Animation", itemContainer_Animation, engine::kRequired);
  d.field("Collector_UI", Collector_UI, engine::kRequired);
  d.field("gameSlider_UI", gameSlider_UI, engine::kRequired);
  d.field("itemUnlockSprite", itemUnlockSprite, engine::kRequired);
  d.op("DefualtGarbageItem_UI", &GarbageItems_UI::DefualtGarbageItem_UI);
  d.op("OpenSlidingDialog", &GarbageItems_UI::OpenSlidingDialog);
  d.op("CloseSlidingDialog", &GarbageItems_UI::CloseSlidingDialog);
  d.op("BackButton_OnClick", &GarbageItems_UI::BackButton_OnClick);
  d.op("InventoryButton_OnClick", &GarbageItems_UI::InventoryButton_OnClick);
}

void GarbageItems_UI::UpdateItems_OnUI(std::shared_ptr<engine::Sprite> currentItemSprite,
                                       std::string currentItemDiscription, std::string currentItemName) {
  itemContainer_image->setSprite(std::move(currentItemSprite));
  item_text->setKey(std::move(currentItemDiscription));
  itemName = std::move(currentItemName);
  itemUnlockSprite->setActive(true);
  // Stopped before the colour is set, so a clip that tints the picture cannot overwrite it; full
  // white shows the sprite in its own colours.
  itemContainer_Animation->stop();
  itemContainer_image->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// Puts back the picture and hint and hides the unlock sprite, but leaves itemName holding the last
// item.
void GarbageItems_UI::DefualtGarbageItem_UI() {
  itemContainer_image->setSprite(defaultItem_Image);
  item_text->setKey("loot.hint");
  itemUnlockSprite->setActive(false);
}

void GarbageItems_UI::OpenSlidingDialog() {
  gameSlider_UI->setActive(true);
}

void GarbageItems_UI::CloseSlidingDialog() {
  gameSlider_UI->setActive(false);
}

// Closes the collector screen and also brings back the button that opens it, which
// InventoryButton_OnClick leaves as it was.
void GarbageItems_UI::BackButton_OnClick() {
  Collector_UI->setActive(false);
  if (GameManager* registry = GameManager::instance(world(), "GarbageItems_UI.BackButton_OnClick")) {
    registry->player_UI->setActive(true);
    registry->garbageOpen_Button->setActive(true);
  }
}

void GarbageItems_UI::InventoryButton_OnClick() {
  Collector_UI->setActive(false);
  // The collector screen is already closed by now, so a missing registry only means the player's
  // controls are not shown again.
  if (GameManager* registry = GameManager::instance(world(), "GarbageItems_UI.InventoryButton_OnClick"))
    registry->player_UI->setActive(true);
}

}  // namespace game
