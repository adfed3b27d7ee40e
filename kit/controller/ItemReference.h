#pragma once
// An item handed to an inventory: which item, how many, and its options. Authored in scenes
// (a garbage container's loot) as a nested record.
#include <string>
#include <vector>

#include "engine/core/Describe.h"

namespace kit {

struct ItemAttribute {
  std::string name;
  int value = 0;
  void describe(engine::Describer& d) {
    d.field("name", name);
    d.field("value", value);
  }
  bool operator==(const ItemAttribute&) const = default;
};

struct ItemReference {
  int id = 0;
  int amount = 1;
  std::string name;  // shown in the inventory window; empty shows "Item <id>"
  std::vector<ItemAttribute> attributes;
  bool autoEquip = false;
  void describe(engine::Describer& d) {
    d.field("id", id);
    d.field("amount", amount);
    d.field("name", name);
    d.field("attributes", attributes);
    d.field("autoEquip", autoEquip);
  }
};

}  // namespace kit
