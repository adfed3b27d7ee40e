#include "game/player/GarbageItems_UI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SceneRefs.h"

namespace game {

void GarbageItems_UI::describe(engine::Describer& d) {
  d.field("itemContainer_image", itemContainer_image);
  d.field("item_text", item_text);
  d.field("defaultItem_Image", defaultItem_Image);
  d.field("itemContainer_Animation", itemContainer_Animation);
  d.field("Collector_UI", Collector_UI);
  d.field("gameSlider_UI", gameSlider_UI);
  d.field("itemUnlockSprite", itemUnlockSprite);
  d.op("DefualtGarbageItem_UI", &GarbageItems_UI::DefualtGarbageItem_UI);
  d.op("OpenSlidingDialog", &GarbageItems_UI::OpenSlidingDialog);
  d.op("CloseSlidingDialog", &GarbageItems_UI::CloseSlidingDialog);
  d.op("BackButton_OnClick", &GarbageItems_UI::BackButton_OnClick);
  d.op("InventoryButton_OnClick", &GarbageItems_UI::InventoryButton_OnClick);
}

void GarbageItems_UI::UpdateItems_OnUI(std::shared_ptr<engine::Sprite> currentItemSprite,
                                       std::string currentItemDiscription, std::string currentItemName) {
  engine::Log& log = world().log();
  engine::Image* image = need(itemContainer_image, log, "GarbageItems_UI.itemContainer_image");
  if (image) image->setSprite(std::move(currentItemSprite));
  if (auto* text = need(item_text, log, "GarbageItems_UI.item_text")) text->setText(std::move(currentItemDiscription));
  itemName = std::move(currentItemName);
  setShown(itemUnlockSprite, true, log, "GarbageItems_UI.itemUnlockSprite");
  if (auto* anim = need(itemContainer_Animation, log, "GarbageItems_UI.itemContainer_Animation")) anim->stop();
  if (image) image->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void GarbageItems_UI::DefualtGarbageItem_UI() {
  engine::Log& log = world().log();
  if (auto* image = need(itemContainer_image, log, "GarbageItems_UI.itemContainer_image"))
    image->setSprite(defaultItem_Image);
  if (auto* text = need(item_text, log, "GarbageItems_UI.item_text")) text->setText("-单击问号以查找唯一项目。");
  setShown(itemUnlockSprite, false, log, "GarbageItems_UI.itemUnlockSprite");
}

void GarbageItems_UI::OpenSlidingDialog() {
  setShown(gameSlider_UI, true, world().log(), "GarbageItems_UI.gameSlider_UI");
}

void GarbageItems_UI::CloseSlidingDialog() {
  setShown(gameSlider_UI, false, world().log(), "GarbageItems_UI.gameSlider_UI");
}

void GarbageItems_UI::BackButton_OnClick() {
  engine::Log& log = world().log();
  setShown(Collector_UI, false, log, "GarbageItems_UI.Collector_UI");
  if (GameManager* registry = GameManager::instance(world(), "GarbageItems_UI.BackButton_OnClick")) {
    setShown(registry->player_UI, true, log, "GameManager.player_UI");
    setShown(registry->garbageOpen_Button, true, log, "GameManager.garbageOpen_Button");
  }
}

void GarbageItems_UI::InventoryButton_OnClick() {
  engine::Log& log = world().log();
  setShown(Collector_UI, false, log, "GarbageItems_UI.Collector_UI");
  if (GameManager* registry = GameManager::instance(world(), "GarbageItems_UI.InventoryButton_OnClick"))
    setShown(registry->player_UI, true, log, "GameManager.player_UI");
}

}  // namespace game
