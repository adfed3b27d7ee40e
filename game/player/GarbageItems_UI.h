#pragma once
// The loot panel of the garbage days: a question mark and a hint until the timing game is won,
// then the item's picture and description.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class GarbageItems_UI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> itemContainer_image;
  engine::Ref<engine::Text> item_text;
  std::shared_ptr<engine::Sprite> defaultItem_Image;
  engine::Ref<engine::Animation> itemContainer_Animation;
  std::string itemName;
  engine::Ref<engine::GameObject> Collector_UI;
  engine::Ref<engine::GameObject> gameSlider_UI;
  engine::Ref<engine::GameObject> itemUnlockSprite;

  void describe(engine::Describer& d) override;

  void UpdateItems_OnUI(std::shared_ptr<engine::Sprite> currentItemSprite, std::string currentItemDiscription,
                        std::string currentItemName);
  void DefualtGarbageItem_UI();
  void OpenSlidingDialog();
  void CloseSlidingDialog();
  void BackButton_OnClick();
  void InventoryButton_OnClick();
};

}  // namespace game
