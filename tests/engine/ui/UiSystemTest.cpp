/*
 * Checks which graphic lies under a point, in what order graphics are drawn, and when layout runs
 * in relation to input and update. Hit testing and drawing share one order: parents before
 * children, earlier siblings before later ones, lower canvases before higher ones, and the last
 * one drawn that covers the point wins. The first fixture places elements by screen position; the
 * second uses a fixed pixel scale to watch layout from frame to frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectClip.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::Layout;
using uitest::UiFixture;

namespace {

// Every test works on a 1920 x 1080 screen with a canvas at scale 1.
class HitTest : public UiFixture {
 protected:
  HitTest() {
    setScreen(1920, 1080);
    canvas = &makeCanvas("Canvas");
  }
  // Anchored to the lower-left corner with a centred pivot, so at canvas scale 1 the given centre
  // is a position in screen pixels.
  static Layout at(glm::vec2 centre, glm::vec2 size) { return {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size}; }
  GameObject* canvas;
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
  auto& back = makeImage("back", *canvas, at({500, 500}, {400, 400}));
  auto& front = makeImage("front", *canvas, at({550, 500}, {200, 200}));
  // Its centre is 150 left of its parent's, at (350, 500), clear of the front image, which starts
  // at x 450.
  auto& child = makeImage("child", back.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {50, 50}});
  EXPECT_EQ(ui->raycast({550, 500}), &front);
  EXPECT_EQ(ui->raycast({350, 500}), &child);
  EXPECT_EQ(ui->raycast({400, 650}), &back);
  EXPECT_EQ(ui->raycast({10, 10}), nullptr);
  const auto list = ui->drawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].graphic, &back);
  // The child comes straight after its parent and before the parent's next sibling, so the front
  // image covers both.
  EXPECT_EQ(list[1].graphic, &child);
  EXPECT_EQ(list[2].graphic, &front);
}

TEST_F(HitTest, NonTargetsInactiveObjectsAndDisabledGraphicsLetThePointerThrough) {
  auto& back = makeImage("back", *canvas, at({500, 500}, {400, 400}));
  auto& front = makeImage("front", *canvas, at({500, 500}, {100, 100}));
  front.setTakesPointer(false);
  EXPECT_EQ(ui->raycast({500, 500}), &back);
  front.setTakesPointer(true);
  front.setEnabled(false);
  EXPECT_EQ(ui->raycast({500, 500}), &back);
  front.setEnabled(true);
  front.gameObject().setActive(false);
  EXPECT_EQ(ui->raycast({500, 500}), &back);
  front.gameObject().setActive(true);
  EXPECT_EQ(ui->raycast({500, 500}), &front);
  // A transparent target still takes the pointer.
  front.setColor({0, 1, 0, 0});
  EXPECT_EQ(ui->raycast({500, 500}), &front);
}

TEST_F(HitTest, CanvasesStackByLayerOrder) {
  auto& over = makeCanvas("Over", 5);
  auto& under = makeCanvas("Under", -1);
  auto& a = makeImage("a", *canvas, at({500, 500}, {100, 100}));
  auto& b = makeImage("b", over, at({500, 500}, {100, 100}));
  makeImage("c", under, at({500, 500}, {100, 100}));
  EXPECT_EQ(ui->raycast({500, 500}), &b);
  over.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(ui->raycast({500, 500}), &a);
  const auto order = ui->canvasesInDrawOrder();
  // A disabled canvas is left out of the order as well as of hit testing.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->gameObject().name(), "Under");
}

TEST_F(HitTest, APanelAboveAButtonBlocksIt) {
  auto& buttonImage = makeImage("button", *canvas, at({500, 500}, {200, 100}));
  auto& button = buttonImage.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.connect([&](const Value&) { ++clicks; });
  auto& backdrop = makeImage("backdrop", *canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The result says only that the object had a place to click, not that the click reached it: the
  // stretched backdrop, a later sibling, takes it.
  ASSERT_TRUE(click(world, buttonImage.gameObject()));
  frame();
  EXPECT_EQ(clicks, 0);
  backdrop.gameObject().setActive(false);
  click(world, buttonImage.gameObject());
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AMaskClipsWhatLiesOutsideIt) {
  auto& view = makeElement("view", *canvas, at({500, 500}, {200, 200}));
  view.addComponent<RectClip>();
  auto& inside = makeImage("inside", view, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  auto& outside = makeImage("outside", view, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {50, 50}});
  EXPECT_EQ(ui->raycast({500, 500}), &inside);
  // The outside image is centred at (800, 500), but the mask ends at x 600.
  EXPECT_EQ(ui->raycast({800, 500}), nullptr);
  for (const auto& item : ui->drawList()) {
    ASSERT_TRUE(item.clip.has_value());
    // The clip is the mask's own rectangle, 200 units square around (500, 500).
    EXPECT_EQ(*item.clip, (Rect{400, 400, 200, 200}));
  }
  (void)outside;
}

TEST_F(HitTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
  auto& bar = makeImage("bar", *canvas, at({500, 500}, {200, 50}));
  bar.transform().setLocalEulerAngles({0, 0, 90});
  // Turned by 90 degrees, the bar covers x 475 to 525 and y 400 to 600, so this point is inside
  // and the next one is not.
  EXPECT_EQ(ui->raycast({500, 580}), &bar);
  EXPECT_EQ(ui->raycast({580, 500}), nullptr);
  // Turned about y by 180 degrees it faces away but still covers the same pixels.
  bar.transform().setLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(ui->raycast({580, 500}), &bar);
  bar.transform().setLocalEulerAngles({0, 0, 0});
  bar.transform().setLocalScale({2, 2, 1});
  // Doubled about its centre, the bar reaches from 300 to 700 in x and from 450 to 550 in y.
  EXPECT_EQ(ui->raycast({680, 540}), &bar);
  EXPECT_EQ(rectOf(bar.gameObject()).screenRect(), (Rect{300, 450, 400, 100}));
}

TEST_F(HitTest, GraphicsWithoutARectAreIgnored) {
  // The object has no RectTransform, so there is nothing to lay out: it is not drawn, a click on
  // it fails and its screen rectangle is empty.
  auto& loose = world.createObject("loose", canvas);
  loose.addComponent<Image>();
  EXPECT_TRUE(ui->drawList().empty());
  EXPECT_FALSE(click(world, loose));
  EXPECT_EQ(screenRectOf(loose), Rect{});
}

}  // namespace

namespace {

// When layout runs between frames: always at the end of a frame; at the start of one only when
// what the frame does first depends on it.
class LayoutTiming : public UiFixture {
 protected:
  LayoutTiming() {
    setScreen(1000, 500);
    canvas = &makeCanvas("Canvas");
    // One canvas unit is one pixel in this mode, so the widths read below equal the screen's
    // width.
    canvas->getComponent<CanvasScaler>()->setUiScaleMode(CanvasScaler::ScaleMode::FixedPixelSize);
  }
  GameObject* canvas;
};

// Reads an element's width in update, before the end of the frame lays anything out.
class WidthReader : public Behaviour {
 public:
  RectTransform* rect = nullptr;
  float seen = -1.0f;
  void update() override { seen = rect->rect().width; }
};

TEST_F(LayoutTiming, AResizedScreenIsLaidOutBeforeTheFramesUpdate) {
  GameObject& bar = makeElement("Bar", *canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& reader = world.createObject("Reader").addComponent<WidthReader>();
  reader.rect = &rectOf(bar);
  frame();
  // The first frame ends with a layout; the second frame's update is sure to read its result.
  frame();
  EXPECT_FLOAT_EQ(reader.seen, 1000.0f);
  setScreen(800, 500);  // the window was resized between frames
  frame();
  // A single frame has to be enough here. If layout ran only at the end, update would still read
  // 1000.
  EXPECT_FLOAT_EQ(reader.seen, 800.0f);
}

TEST_F(LayoutTiming, APressReachesAnElementMovedSinceTheLastFrame) {
  auto& image = makeImage("Target", *canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50}});
  auto& button = image.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.connect([&](const Value&) { ++clicks; });
  frame();
  // Moved by writing its Transform after the frame, the way a tween outside the UI does.
  image.transform().setPosition({700, 300, 0});
  world.input().pushPointer({PointerPhase::Down, {700, 300}});
  world.input().pushPointer({PointerPhase::Up, {700, 300}});
  // The queued press is tested against the new position, so the layout must be brought up to date
  // before input is handled.
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui->selectableAt({100, 100}), nullptr);
}

}  // namespace
