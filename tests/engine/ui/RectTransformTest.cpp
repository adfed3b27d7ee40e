/*
 * Checks how anchors, pivot, offset and size become screen pixels, and how later changes to the
 * transform flow back into the anchored position. Tests set a screen size, build elements under a
 * canvas through the shared fixture, usually run a frame to lay them out, and compare the result
 * in pixels. Several tests read a position straight after a change, without a frame, so layout has
 * to be current on read as well. The last test drives the same values through the animation
 * system's named properties.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::Layout;
using uitest::UiFixture;

namespace {

// The tolerance of 0.01 absorbs the expected values being rounded to three decimals, such as
// 1266.667 for 1900 x 2/3.
void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct PlacementCase {
  const char* name;
  glm::ivec2 screen;
  Layout layout;
  glm::vec2 pivotAt;    // screen pixels
  glm::vec2 rectMin;    // screen pixels
  glm::vec2 rectSize;   // screen pixels
};

// The fixture is already a GoogleTest test class, so the parameter comes from the interface alone;
// TestWithParam would bring in a second Test base.
class Placement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorsAndPivotPlaceTheElementInScreenPixels) {
  const PlacementCase c = GetParam();
  setScreen(c.screen.x, c.screen.y);
  auto& canvas = makeCanvas();
  auto& e = makeElement("e", canvas, c.layout);
  frame();
  // The transform's position is the pivot point, not the corner of the rect, so the two are
  // checked separately.
  expectNear(glm::vec2(e.transform().position()), c.pivotAt);
  const Rect r = rectOf(e).screenRect();
  expectNear(r.min(), c.rectMin);
  expectNear(r.size(), c.rectSize);
}

// Reference 1920 x 1080, match 0.5: a 1280 x 720 screen scales by 2/3; a 1080 x 1920 portrait
// screen scales by 1 and gives a canvas of 1080 x 1920 units.
const Layout kTopRight{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
// The values are anchor minimum, anchor maximum, pivot, anchored position and size. In landscape
// the pivot's x is 640 + 100 x 2/3 = 706.667, and the rect starts half of its 200 pixel width to
// the left, at 606.667.
const Layout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {300, 200}};
const Layout kBottomLeft{{0, 0}, {0, 0}, {0, 0}, {40, 60}, {120, 80}};

// In portrait the width ratio 1080/1920 and the height ratio 1920/1080 cancel out at match 0.5,
// which gives the scale of 1.
INSTANTIATE_TEST_SUITE_P(
    TwoScreens, Placement,
    ::testing::Values(
        PlacementCase{"TopRightLandscape", {1280, 720}, kTopRight, {1266.667f, 700.0f}, {1133.333f, 633.333f},
                      {133.333f, 66.667f}},
        PlacementCase{"TopRightPortrait", {1080, 1920}, kTopRight, {1060, 1890}, {860, 1790}, {200, 100}},
        PlacementCase{"CentreLandscape", {1280, 720}, kCentre, {706.667f, 326.667f}, {606.667f, 260.0f},
                      {200, 133.333f}},
        PlacementCase{"CentrePortrait", {1080, 1920}, kCentre, {640, 910}, {490, 810}, {300, 200}},
        PlacementCase{"BottomLeftLandscape", {1280, 720}, kBottomLeft, {26.667f, 40.0f}, {26.667f, 40.0f},
                      {80, 53.333f}},
        PlacementCase{"BottomLeftPortrait", {1080, 1920}, kBottomLeft, {40, 60}, {40, 60}, {120, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NestedRectsResolveAgainstTheirParent) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& parent = makeElement("parent", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 300}});
  auto& child = makeElement("child", parent, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {20, 20}});
  frame();
  // The child's anchor is the parent's upper right corner (400, 300), so its local position is 50
  // less on both axes. The parent's own (100, 50) comes on top in world space.
  expectNear(glm::vec2(child.transform().localPosition()), {350, 250});
  expectNear(glm::vec2(child.transform().position()), {450, 300});
  expectNear(rectOf(child).screenRect().min(), {440, 290});

  // Growing the parent moves the child with its anchor.
  rectOf(parent).setSizeOffset({600, 300});
  // Read without another frame: the anchor is now at x 600, so the child stands at 100 + 600 - 50
  // = 650.
  expectNear(glm::vec2(child.transform().position()), {650, 300});
}

TEST_F(UiFixture, StretchAnchorsFollowTheScreen) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& e = makeElement("e", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // With anchors at opposite corners of the canvas the offsets act as margins: the minimum counts
  // from the lower left corner and the maximum from the upper right, where inward is negative.
  rectOf(e).setOffsetMin({10, 20});
  rectOf(e).setOffsetMax({-30, -40});
  frame();
  expectNear(rectOf(e).screenRect().min(), {10, 20});
  expectNear(rectOf(e).screenRect().max(), {1890, 1040});
  expectNear(rectOf(e).offsetMin(), {10, 20});
  expectNear(rectOf(e).offsetMax(), {-30, -40});

  setScreen(1280, 720);
  frame();
  // The margins are canvas units and shrink with the scale of 2/3: 10 becomes 6.667, and the right
  // edge is 1280 - 30 x 2/3 = 1260.
  expectNear(rectOf(e).screenRect().min(), {6.667f, 13.333f});
  expectNear(rectOf(e).screenRect().max(), {1260, 693.333f});
}

TEST_F(UiFixture, SizeHelpersWorkAgainstTheCurrentAnchors) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  // The anchors span the left half of the canvas, 960 units, and the size offset is what gets
  // added to that span. A width of 300 therefore needs an offset of -660.
  auto& e = makeElement("e", canvas, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
  rectOf(e).setSizeAlong(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rectOf(e).rect().width, 300);
  EXPECT_FLOAT_EQ(rectOf(e).sizeOffset().x, 300 - 960);

  // An inset of 50 from the top of a 1080 high canvas puts the upper edge at 1030, and the height
  // of 100 holds although the anchors stretch vertically.
  rectOf(e).pinToParentEdge(RectTransform::Edge::Top, 50, 100);
  const Rect r = rectOf(e).screenRect();
  EXPECT_NEAR(r.max().y, 1030, 1e-3f);
  EXPECT_NEAR(r.height, 100, 1e-3f);
}

// The contract with 2D colliders and with code that places markers at screen points.
TEST_F(UiFixture, SettingTheWorldPositionMovesTheAnchoredPosition) {
  setScreen(1280, 720);
  auto& canvas = makeCanvas();
  auto& marker = makeElement("marker", canvas);
  frame();
  marker.transform().setPosition({700, 400, 0});
  expectNear(rectOf(marker).anchoredPosition(), {90, 60});  // seen before the next layout too
  frame();
  expectNear(glm::vec2(marker.transform().position()), {700, 400});
  // 60 x 40 pixels from the centre at 2/3 pixels per unit.
  expectNear(rectOf(marker).anchoredPosition(), {90, 60});

  // It stays attached to its anchor when the screen changes.
  setScreen(1080, 1920);
  frame();
  // At scale 1 the stored 90 x 60 units are the same number of pixels from the new centre (540,
  // 960).
  expectNear(glm::vec2(marker.transform().position()), {540 + 90, 960 + 60});
}

TEST_F(UiFixture, MovingLocalXShiftsAnchoredPositionLikeATween) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& strip = makeElement("strip", canvas, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3880, 300}});
  frame();
  glm::vec3 p = strip.transform().localPosition();
  // Reads, changes and writes back the local position, as a tween step does. The anchored position
  // started at 0, so it must take up exactly the same shift, and the next layout must not undo it.
  p.x -= 970.0f;
  strip.transform().setLocalPosition(p);
  frame();
  EXPECT_NEAR(rectOf(strip).anchoredPosition().x, -970.0f, 1e-3f);
  EXPECT_NEAR(strip.transform().localPosition().x, p.x, 1e-3f);
}

TEST_F(UiFixture, AnchoredPositionSetterWinsOverAnEarlierTransformMove) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& e = makeElement("e", canvas);
  e.transform().setPosition({10, 10, 0});
  // This comes after the transform move and replaces both axes: the move to (10, 10) must not be
  // applied later. The result is the screen centre (960, 540) plus 5.
  rectOf(e).setAnchoredPosition({5, 5});
  expectNear(glm::vec2(e.transform().position()), {965, 545});
}

TEST_F(UiFixture, ReparentingKeepsTheWorldPosition) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& a = makeElement("a", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  auto& b = makeElement("b", canvas, {{1, 1}, {1, 1}, {1, 1}, {-100, -100}, {200, 200}});
  auto& e = makeElement("e", a, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  frame();
  expectNear(glm::vec2(e.transform().position()), {200, 200});
  // With true the world position is kept, so the anchored position has to be worked out again
  // against the new parent: 200 - 1720 = -1520 and 200 - 880 = -680.
  e.transform().setParent(&b.transform(), true);
  frame();
  expectNear(glm::vec2(e.transform().position()), {200, 200});
  // b's centre is at (1720, 880).
  expectNear(rectOf(e).anchoredPosition(), {-1520, -680});
}

TEST_F(UiFixture, InactiveElementsAreLaidOutToo) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& e = makeElement("e", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
  // The element is switched off before both the screen and its anchors change, so the position
  // read below can come only from a layout that includes inactive elements.
  e.setActive(false);
  setScreen(1280, 720);
  rectOf(e).setAnchors({1, 1}, {1, 1});
  frame();
  expectNear(glm::vec2(e.transform().position()), {1280, 720});
}

TEST_F(UiFixture, AnimatablePropertiesDriveRectAndGraphic) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& image = makeImage("bar", canvas);
  const AnimatableProperties& props = installAnimation(world).properties();
  PropertyChannel x = props.resolve("anchoredPosition.x");
  ASSERT_NE(x.property, nullptr);
  Component* rt = x.property->find(image.gameObject());
  ASSERT_NE(rt, nullptr);
  PropertyValues v{};
  // The current values are read first so that writing x back leaves the property's other channels
  // as they were.
  x.property->get(*rt, v);
  v[x.channel] = 250.0f;
  x.property->set(*rt, v);
  EXPECT_NEAR(image.transform().position().x, 960 + 250, 1e-3f);

  // These names belong to different components, the rect and the image, yet each must find its
  // component from the same object.
  for (const char* name : {"sizeOffset.y", "color.a", "fillAmount"}) {
    PropertyChannel c = props.resolve(name);
    ASSERT_NE(c.property, nullptr) << name;
    EXPECT_NE(c.property->find(image.gameObject()), nullptr) << name;
  }
  PropertyChannel fill = props.resolve("fillAmount");
  PropertyValues f{};
  // The fill amount is a single number, so it sits in channel 0.
  f[0] = 0.3f;
  fill.property->set(*fill.property->find(image.gameObject()), f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
}

}  // namespace
