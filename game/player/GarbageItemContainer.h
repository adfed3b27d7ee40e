#pragma once
// A garbage container on the item days: the one item it holds, handed out once.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/controller/ItemReference.h"

namespace engine {
class Sprite;
}
namespace kit {
class ItemManager;
}

namespace game {

class GarbageItemContainer : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> itemSprite;
  // Keys of the item's hint and name in the game's text table.
  std::string itemDiscription;
  std::string itemName;
  engine::Ref<kit::ItemManager> _VItemManager;
  kit::ItemReference _ItemRefenrce;
  bool isUsed = false;

  void describe(engine::Describer& d) override;

  // Shows the item on the loot panel, puts it in the inventory and uses the container up.
  void UpdateReward();
};

}  // namespace game
