/*
 * Shows what an ItemManager holds as text and opens or closes the panel around it. awake ends in
 * the closed state; from then on Open, Close and Toggle switch open_ together with the visible
 * objects. While open_ is set, update rebuilds the whole text through refresh and listing, so
 * changes in the manager appear without any notification.
 */
#include "kit/controller/InventoryWindow.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "kit/controller/ItemManager.h"

namespace kit {

void InventoryWindow::describe(engine::Describer& d) {
  d.field("itemManager", itemManager);
  d.field("listText", listText);
  d.field("window", window);
  d.field("emptyText", emptyText);
  d.op("Open", &InventoryWindow::Open);
  d.op("Close", &InventoryWindow::Close);
  d.op("Toggle", &InventoryWindow::Toggle);
}

void InventoryWindow::awake() {
  if (!listText) world().log().error("InventoryWindow on '" + name() + "' has no listText");
  Close();
}

// A missing manager is logged but the window still opens, showing emptyText; the search runs again
// at the next Open.
void InventoryWindow::Open() {
  if (!itemManager) itemManager = world().findObjectOfType<ItemManager>(true);
  if (!itemManager) world().log().error("InventoryWindow on '" + name() + "' found no ItemManager");
  open_ = true;
  if (window && window.get() != &gameObject()) window->setActive(true);
  if (listText) listText->setEnabled(true);
  refresh();
}

void InventoryWindow::Close() {
  open_ = false;
  // The window may hold this component; closing it must not switch off the way to reopen it.
  if (window && !transform().isChildOf(window->transform())) window->setActive(false);
  if (listText) listText->setEnabled(false);
}

void InventoryWindow::Toggle() {
  if (open_) Close();
  else Open();
}

void InventoryWindow::update() {
  if (open_) refresh();
}

std::string InventoryWindow::listing() const {
  if (!itemManager || itemManager->items().empty()) return emptyText;
  std::string out;
  for (const ItemManager::HeldItem& item : itemManager->items()) {
    // Each line holds at least " x ", so an empty out can only mean the first line.
    if (!out.empty()) out += '\n';
    out += item.name + " x " + std::to_string(item.amount);
  }
  return out;
}

void InventoryWindow::refresh() {
  if (listText) listText->setText(listing());
}

}  // namespace kit
