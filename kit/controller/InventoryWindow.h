#pragma once
// The inventory window: while open, `listText` shows what the item manager holds, one line per
// item ("name x amount"), kept up to date. `window` is the panel shown while open.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kit {

class ItemManager;

class InventoryWindow : public engine::Behaviour {
 public:
  engine::Ref<ItemManager> itemManager;  // empty: the first one in the scene
  engine::Ref<engine::Text> listText;
  engine::Ref<engine::GameObject> window;
  std::string emptyText = "Empty";

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  void Open();
  void Close();
  void Toggle();
  bool isOpen() const { return open_; }

  // The list as the window shows it.
  std::string listing() const;

 private:
  void refresh();
  bool open_ = false;
};

}  // namespace kit
