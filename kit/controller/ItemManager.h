#pragma once
// What the character holds. addItem puts an item reference's amount into the list: at once with
// `immediate`, otherwise at the next frame (the pick-up plays out first). Items with the same id
// and attributes stack. `onAddItem` is raised with the item id for each item that lands.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "kit/controller/ItemReference.h"

namespace kit {

class ItemManager : public engine::Behaviour {
 public:
  struct HeldItem {
    int id = 0;
    int amount = 0;
    std::string name;
    std::vector<ItemAttribute> attributes;
    bool equipped = false;
    void describe(engine::Describer& d);
  };

  // Authored: what the character starts with.
  std::vector<ItemReference> startItems;
  engine::ValueSignal onAddItem;  // argument: the item id

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  void addItem(const ItemReference& item, bool immediate);
  // Takes up to `amount` of item `id`; returns how many were taken.
  int removeItem(int id, int amount);

  const std::vector<HeldItem>& items() const { return items_; }
  int amountOf(int id) const;
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  void land(const ItemReference& item);

  std::vector<HeldItem> items_;
  std::vector<ItemReference> pending_;
};

}  // namespace kit
