/*
 * Drives a ScrollRect in three ways, by normalised position, by a linked Scrollbar and by pointer
 * drags, and checks where its content ends up on the screen. The fixture builds a clipped view
 * with content four times its height, and a test that needs a bar adds one and links it. Pointer
 * tests run a frame before checking, because queued input takes effect there.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 400 x 300 view at (100, 100) showing the top of a 400 x 1200 text.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    setScreen(1920, 1080);
    auto& canvas = makeCanvas();
    view = &makeImage("View", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}}).gameObject();
    view->addComponent<RectClip>();
    scroll = &view->addComponent<ScrollRect>();
    // The content hangs from the view's top edge by its own top pivot, so y 0 shows its beginning.
    // Its 1200 units less the 300 visible leave 900 of travel.
    content = &makeImage("Content", *view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}}).gameObject();
    scroll->content = Ref<RectTransform>(&rectOf(*content));
    scroll->horizontal = false;
  }
  Scrollbar& addScrollbar() {
    auto& track = makeImage("Bar", *view, {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, 0}});
    auto& bar = track.gameObject().addComponent<Scrollbar>();
    // The bar has to grow upwards like the normalised position, where 1 is the top; otherwise the
    // linked values would run against the picture.
    bar.setDirection(Scrollbar::Direction::BottomToTop);
    auto& handle = makeImage("Handle", track.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    bar.handleRect = Ref<RectTransform>(&rectOf(handle.gameObject()));
    scroll->verticalScrollbar = Ref<Scrollbar>(&bar);
    return bar;
  }
  GameObject* view;
  GameObject* content;
  ScrollRect* scroll;
};

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->setVerticalNormalizedPosition(0.0f);
  // At 0 the content is raised by its whole travel, which brings its lower edge to the view's
  // lower edge at y 100.
  EXPECT_NEAR(rectOf(*content).anchoredPosition().y, 900.0f, 1e-3f);
  EXPECT_NEAR(screenRectOf(*content).min().y, 100.0f, 1e-3f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(rectOf(*content).anchoredPosition().y, 450.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
  // Back to the top, as the privacy text view does when it is shown.
  scroll->setVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(screenRectOf(*content).max().y, 400.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ALinkedScrollbarFollowsAndDrivesTheContent) {
  Scrollbar& bar = addScrollbar();
  frame();
  // The handle's size is the visible share of the content, 300 / 1200.
  EXPECT_NEAR(bar.size(), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  bar.setValue(0.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(bar.value(), 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
  dragPointer(world, {300, 200}, {300, 300});
  frame();
  // Moving up 100 of the 900 units leaves 800 / 900.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 800.0f / 900.0f, 1e-4f);
  dragPointer(world, {300, 200}, {300, 2200});
  frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
  dragPointer(world, {300, 390}, {300, -3000});
  frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
  EXPECT_NEAR(screenRectOf(*content).min().x, 100.0f, 1e-3f);  // horizontal scrolling is off
}

TEST_F(ScrollRectTest, APressThatTurnsIntoADragDoesNotClick) {
  auto& item = makeImage("Item", *content, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 100}});
  auto& button = item.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.connect([&](const Value&) { ++clicks; });
  // The press begins on the item, which covers y 290 to 390, and moves 60 units up, so it scrolls
  // and must not count as a click.
  dragPointer(world, {300, 320}, {300, 380});
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  click(world, item.gameObject());
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ContentOutsideTheMaskTakesNoPointer) {
  auto& below = makeImage("Below", *content, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 100}});
  below.gameObject().addComponent<Button>();
  // The content's lower part is at y -800 and below: off the view and off the screen.
  EXPECT_EQ(ui->raycast({300, 200}), content->getComponent<Image>());
  EXPECT_NE(ui->raycast({300, 200}), &below);
}

}  // namespace
