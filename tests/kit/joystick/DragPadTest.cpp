#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/installUi.h"
#include "kit/joystick/DragPad.h"
#include "kit/joystick/installJoystick.h"

using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::World;

namespace {

class DragPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.app().setScreenSize({1000, 800});
    kit::installJoystick(world);
    auto& go = world.createObject("MapPad");
    go.setActive(false);  // its fields set before it wakes, as a scene sets them
    pad = &go.addComponent<kit::DragPad>();
    pad->horizontalAxis = "Map X";
    pad->verticalAxis = "Map Y";
    pad->areaMin = {0.2f, 0.25f};  // (200, 200) .. (800, 600)
    pad->areaMax = {0.8f, 0.75f};
    pad->scale = {10.0f, -5.0f};
    go.setActive(true);
    world.step(kFrame);
  }
  void pointer(PointerPhase phase, glm::vec2 at) {
    world.input().pushPointer(PointerEvent{phase, at, 0});
    world.step(kFrame);
  }
  void still() { world.step(kFrame); }
  float x() { return world.input().getAxis("Map X"); }
  float y() { return world.input().getAxis("Map Y"); }

  static constexpr float kFrame = 1.0f / 60.0f;
  World world;
  kit::DragPad* pad = nullptr;
};

TEST_F(DragPadTest, EachFrameGivesTheMoveSinceTheLastInScreenHeightsTimesItsAxisScale) {
  pointer(PointerPhase::Down, {500, 400});
  EXPECT_TRUE(pad->held());
  EXPECT_EQ(x(), 0.0f);  // going down moves nothing
  pointer(PointerPhase::Move, {540, 320});
  EXPECT_FLOAT_EQ(x(), 40.0f / 800.0f * 10.0f);
  EXPECT_FLOAT_EQ(y(), -80.0f / 800.0f * -5.0f);
  still();  // held but not moved: the thing it drives stays where the finger left it
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(y(), 0.0f);
  pointer(PointerPhase::Move, {560, 320});  // off the pad's right edge would still be this drag
  EXPECT_FLOAT_EQ(x(), 20.0f / 800.0f * 10.0f);
  pointer(PointerPhase::Up, {560, 320});
  EXPECT_FALSE(pad->held());
  EXPECT_EQ(x(), 0.0f);
}

// An axis reads -1 to 1, so a quick drag is handed over in full over the next frames, none of
// it lost: what it drives ends up as far as the finger went.
TEST_F(DragPadTest, AMoveBeyondTheAxisRangeIsPaidOutOverTheNextFrames) {
  pointer(PointerPhase::Down, {300, 400});
  pointer(PointerPhase::Move, {500, 400});  // 200 px: 2.5 units of axis
  EXPECT_EQ(x(), 1.0f);
  pointer(PointerPhase::Up, {500, 400});
  EXPECT_EQ(x(), 1.0f);
  still();
  EXPECT_FLOAT_EQ(x(), 0.5f);
  still();
  EXPECT_EQ(x(), 0.0f);
}

TEST_F(DragPadTest, ADragThatStartsOutsideTheAreaMovesNothing) {
  pointer(PointerPhase::Down, {100, 400});
  pointer(PointerPhase::Move, {500, 400});
  EXPECT_FALSE(pad->held());
  EXPECT_EQ(x(), 0.0f);
}

TEST_F(DragPadTest, HiddenItLetsGoAndTheKeysForItsAxesRest) {
  world.input().pressKey(Key::L);  // the desktop's key for "Map X"
  still();
  EXPECT_EQ(x(), 1.0f);
  pointer(PointerPhase::Down, {500, 400});
  pad->gameObject().setActive(false);
  still();
  EXPECT_FALSE(pad->held());
  EXPECT_EQ(x(), 0.0f);
  pad->gameObject().setActive(true);
  pointer(PointerPhase::Move, {600, 400});  // the old finger no longer drags it
  EXPECT_EQ(x(), 1.0f);                      // only the key
}

// A pad with a rectangle of the UI takes its area from the layout (inside the safe area) and
// counts a move in the rectangle's heights, so what it drives follows the finger on any shape.
TEST(DragPadOnTheUi, ItsAreaIsItsRectangleAndAMoveIsCountedInItsHeight) {
  World world;
  world.app().setScreenSize({1000, 800});
  world.app().setSafeArea({100, 0, 100, 0});  // a canvas 800 wide from x = 100
  engine::installUi(world);
  kit::installJoystick(world);
  auto& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto& go = world.createObject("Picture", &canvas);
  go.setActive(false);
  auto& rt = go.addComponent<engine::RectTransform>();
  rt.setAnchors({0.0f, 0.5f}, {0.5f, 1.0f});  // (100, 400) .. (500, 800)
  rt.setSizeOffset({0.0f, 0.0f});
  auto& pad = go.addComponent<kit::DragPad>();
  pad.horizontalAxis = "Map X";
  pad.verticalAxis = "Map Y";
  pad.scale = {1.0f, 1.0f};
  go.setActive(true);
  world.step(1.0f / 60.0f);
  auto drag = [&world](PointerPhase phase, glm::vec2 at) {
    world.input().pushPointer(PointerEvent{phase, at, 0});
    world.step(1.0f / 60.0f);
  };
  drag(PointerPhase::Down, {80, 600});  // left of the inset's edge: outside
  EXPECT_FALSE(pad.held());
  drag(PointerPhase::Up, {80, 600});
  drag(PointerPhase::Down, {120, 600});
  EXPECT_TRUE(pad.held());
  drag(PointerPhase::Move, {160, 500});
  EXPECT_FLOAT_EQ(world.input().getAxis("Map X"), 40.0f / 400.0f);
  EXPECT_FLOAT_EQ(world.input().getAxis("Map Y"), -100.0f / 400.0f);
  drag(PointerPhase::Up, {160, 500});
  drag(PointerPhase::Down, {600, 600});  // right of the rectangle
  EXPECT_FALSE(pad.held());
}

}  // namespace
