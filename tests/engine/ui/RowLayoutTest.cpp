/*
 * Checks that a row places its active children next to each other, centred as a group with fixed
 * spacing, and closes the gap when one is hidden.
 */
#include "UiFixture.h"
#include "engine/ui/RowLayout.h"

namespace {

class RowLayoutTest : public uitest::UiFixture {
 protected:
  RowLayoutTest() {
    setScreen(1920, 1080);
    row.addComponent<engine::RowLayout>().spacing = 20.0f;
  }
  float xOf(engine::GameObject& go) { return rectOf(go).anchoredPosition().x; }

  // Members are initialised in this order and before the constructor body, so each parent must
  // stay declared above its children.
  engine::GameObject& canvas = makeCanvas();
  engine::GameObject& row = makeElement("Row", canvas, {.size = {1000, 120}});
  engine::GameObject& left = makeElement("Menu", row, {.size = {300, 118}});
  engine::GameObject& middle = makeElement("Next", row, {.size = {300, 118}});
  engine::GameObject& right = makeElement("Restart", row, {.position = {0, -40}, .size = {200, 118}});
};

TEST_F(RowLayoutTest, ShownChildrenStandSideBySideCentredOnTheRow) {
  frame();
  // 300 + 20 + 300 + 20 + 200 = 840 wide, from -420.
  EXPECT_FLOAT_EQ(xOf(left), -270.0f);
  // Positions are child centres: -420 + 300 + 20 + 150 = 50.
  EXPECT_FLOAT_EQ(xOf(middle), 50.0f);
  EXPECT_FLOAT_EQ(xOf(right), 320.0f);
  EXPECT_FLOAT_EQ(rectOf(right).anchoredPosition().y, -40.0f) << "the row leaves y alone";
}

TEST_F(RowLayoutTest, AHiddenChildGivesUpItsPlaceAndTheOthersCloseUp) {
  middle.setActive(false);
  frame();
  // 300 + 20 + 200 = 520 wide, from -260.
  EXPECT_FLOAT_EQ(xOf(left), -110.0f);
  EXPECT_FLOAT_EQ(xOf(right), 160.0f);
  middle.setActive(true);
  frame();
  // Showing the child again restores the three-child layout.
  EXPECT_FLOAT_EQ(xOf(middle), 50.0f);
}

}  // namespace
