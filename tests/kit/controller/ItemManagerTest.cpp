/*
 * Checks how items enter and leave the player's inventory and how the window lists them. An
 * immediate add is held at once, while an ordinary one waits as pending until the world steps. The
 * fixture listens to `onAddItem`, so a test can compare what was announced with what is held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControllerFixture.h"
#include "engine/ui/Text.h"
#include "kit/controller/InventoryWindow.h"
#include "kit/controller/ItemManager.h"

using controller_test::kFrame;
using kit::ItemReference;

namespace {

class ItemManagerTest : public controller_test::ControllerTest {
 protected:
  ItemManagerTest() {
    manager = &world.createObject("Player").addComponent<kit::ItemManager>();
    // Connected before any test adds an item, so `added` holds the announced ids in order.
    // `std::get<int>` throws if the event ever carries something other than an int.
    manager->onAddItem.connect([this](const engine::Value& v) { added.push_back(std::get<int>(v)); });
  }
  static ItemReference item(int id, int amount, std::string name = {}) {
    ItemReference r;
    r.id = id;
    r.amount = amount;
    r.name = std::move(name);
    return r;
  }

  kit::ItemManager* manager = nullptr;
  std::vector<int> added;
};

TEST_F(ItemManagerTest, AnImmediateAddIsHeldAtOnce) {
  manager->addItem(item(7, 1, "Bread"), true);
  ASSERT_EQ(manager->items().size(), 1u);
  EXPECT_EQ(manager->items()[0].name, "Bread");
  EXPECT_EQ(manager->amountOf(7), 1);
  EXPECT_EQ(added, std::vector<int>{7});
}

TEST_F(ItemManagerTest, AnOrdinaryAddLandsOnTheNextFrame) {
  manager->addItem(item(3, 2), false);
  EXPECT_EQ(manager->amountOf(3), 0);
  EXPECT_EQ(manager->pendingCount(), 1u);
  world.step(kFrame);
  EXPECT_EQ(manager->amountOf(3), 2);
  // The reference came without a name, so the held line gets one made from its id.
  EXPECT_EQ(manager->items()[0].name, "Item 3");
}

TEST_F(ItemManagerTest, TheSameItemStacksAndOthersGetTheirOwnLine) {
  manager->addItem(item(7, 1, "Bread"), true);
  manager->addItem(item(7, 2, "Bread"), true);
  manager->addItem(item(9, 1, "Can"), true);
  ASSERT_EQ(manager->items().size(), 2u);
  EXPECT_EQ(manager->amountOf(7), 3);
  // Asking for 5 when 1 + 2 = 3 are held takes those 3 and returns the number really taken. The
  // emptied line goes too, which leaves only the can.
  EXPECT_EQ(manager->removeItem(7, 5), 3);
  EXPECT_EQ(manager->amountOf(7), 0);
  EXPECT_EQ(manager->items().size(), 1u);
}

TEST_F(ItemManagerTest, ANonPositiveAmountIsAnErrorAndAddsNothing) {
  manager->addItem(item(7, 0), true);
  EXPECT_TRUE(manager->items().empty());
  // A refused item must not be announced either, or listeners would count something that is not
  // held.
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(log->containsError("item 7 has amount 0"));
}

TEST_F(ItemManagerTest, TheInventoryWindowListsWhatIsHeldWhenOpened) {
  world.beginBatch();  // as a scene load: fields set before the created calls
  auto& windowObject = world.createObject("InventoryWindow");
  auto& panel = world.createObject("panel", &windowObject);
  auto& window = windowObject.addComponent<kit::InventoryWindow>();
  window.listText = &panel.addComponent<engine::Text>();
  window.window = &panel;
  world.endBatch();
  // The window hides its panel when it is created, though the panel itself was made active.
  EXPECT_FALSE(panel.activeLocally());

  manager->addItem(item(7, 2, "Bread"), true);
  window.Open();
  EXPECT_TRUE(panel.activeLocally());
  EXPECT_EQ(window.listText->text(), "Bread x 2");
  manager->addItem(item(9, 1, "Can"), true);
  // An open window picks up a later add by itself within a frame, without being opened again.
  world.step(kFrame);
  EXPECT_EQ(window.listText->text(), "Bread x 2\nCan x 1");
  window.Toggle();
  EXPECT_FALSE(window.isOpen());
  EXPECT_FALSE(panel.activeLocally());
}

}  // namespace
