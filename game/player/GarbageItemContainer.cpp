/*
 * Passes its item to the loot panel and the inventory, then sets the flag that ContainerMarker
 * polls to take its sign down.
 */
#include "game/player/GarbageItemContainer.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "game/registry/GameManager.h"
#include "game/player/GarbageItems_UI.h"
#include "kit/controller/ItemManager.h"

namespace game {

void GarbageItemContainer::describe(engine::Describer& d) {
  d.field("itemSprite", itemSprite);
  d.field("itemDiscription", itemDiscription);
  d.field("itemName", itemName);
  d.field("_VItemManager", _VItemManager, engine::kRequired);
  d.field("_ItemRefenrce", _ItemRefenrce);
  d.op("UpdateReward", &GarbageItemContainer::UpdateReward);
}

void GarbageItemContainer::UpdateReward() {
  engine::Log& log = world().log();
  if (GameManager* registry = GameManager::instance(world(), "GarbageItemContainer.UpdateReward")) {
    // The registry's reference has to be cast to the panel's type; an empty or different one gives
    // null and is logged.
    auto* panel = dynamic_cast<GarbageItems_UI*>(registry->_garbageItemUIScript.get());
    if (panel) panel->UpdateItems_OnUI(itemSprite, itemDiscription, itemName);
    else log.error("GameManager._garbageItemUIScript is not a GarbageItems_UI: the loot panel cannot show the item");
  }
  // Outside the registry check, so the item is granted even when the panel could not show it.
  _VItemManager->addItem(_ItemRefenrce, true);
  isUsed = true;
}

}  // namespace game
