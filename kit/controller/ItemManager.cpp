/*
 * Keeps a list of held stacks, fed by two paths that meet in land. Start items and immediate
 * additions land at once, while the others wait in pending_ for the next update. Landing tops up a
 * matching stack or appends a new one, then raises onAddItem. Removal and counting go by id alone,
 * so they span stacks that differ in attributes.
 */
#include "kit/controller/ItemManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace kit {

void ItemManager::HeldItem::describe(engine::Describer& d) {
  d.field("id", id);
  d.field("amount", amount);
  d.field("name", name);
  d.field("attributes", attributes);
  d.field("equipped", equipped);
}

void ItemManager::describe(engine::Describer& d) {
  d.field("startItems", startItems);
  d.field("onAddItem", onAddItem);
}

void ItemManager::awake() {
  for (const ItemReference& item : startItems) addItem(item, true);
}

void ItemManager::addItem(const ItemReference& item, bool immediate) {
  if (item.amount <= 0) {
    world().log().error("ItemManager on '" + name() + "': item " + std::to_string(item.id) +
                        " has amount " + std::to_string(item.amount) + ", nothing added");
    return;
  }
  if (immediate) land(item);
  else pending_.push_back(item);
}

void ItemManager::update() {
  if (pending_.empty()) return;
  // Items added by the landing callbacks wait for the next frame.
  std::vector<ItemReference> due;
  // Swapping also keeps the vector being looped over untouched when a callback calls addItem,
  // which pushes to pending_.
  due.swap(pending_);
  for (const ItemReference& item : due) land(item);
}

void ItemManager::land(const ItemReference& item) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const HeldItem& h) {
    return h.id == item.id && h.attributes == item.attributes;
  });
  if (it != items_.end()) {
    // The existing stack keeps its own name and equipped state, whatever the new item's autoEquip
    // says.
    it->amount += item.amount;
  } else {
    HeldItem held;
    held.id = item.id;
    held.amount = item.amount;
    held.name = item.name.empty() ? "Item " + std::to_string(item.id) : item.name;
    held.attributes = item.attributes;
    held.equipped = item.autoEquip;
    items_.push_back(std::move(held));
  }
  onAddItem.invoke(engine::Value(item.id));
}

// Drains stacks in list order. With stacks of 3 and 4 and an amount of 5, it empties and erases
// the first, takes 2 from the second and returns 5.
int ItemManager::removeItem(int id, int amount) {
  int taken = 0;
  for (auto it = items_.begin(); it != items_.end() && taken < amount;) {
    if (it->id != id) {
      ++it;
      continue;
    }
    const int n = std::min(amount - taken, it->amount);
    it->amount -= n;
    taken += n;
    if (it->amount == 0) it = items_.erase(it);
    else ++it;
  }
  return taken;
}

int ItemManager::amountOf(int id) const {
  int total = 0;
  for (const HeldItem& h : items_)
    if (h.id == id) total += h.amount;
  return total;
}

}  // namespace kit
