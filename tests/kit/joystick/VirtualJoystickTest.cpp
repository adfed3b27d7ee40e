/*
 * Feeds pointer events to an on-screen stick and checks the axes, the held state and the knob. The
 * fixture fixes the geometry, with the centre at (500, 400) and a radius of 100, so an axis value
 * is the touch's offset from the centre divided by 100, with y pointing up. pointer() pushes one
 * event and steps a frame, since the axes are read after the stick has handled it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "kit/joystick/VirtualJoystick.h"

using engine::PointerEvent;
using engine::PointerPhase;
using engine::World;

namespace {

class VirtualJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    world.app().setScreenSize({1000, 800});
    auto& go = world.createObject("stick");
    stick = &go.addComponent<kit::VirtualJoystick>();
    stick->anchor = {0.5f, 0.5f};  // centre (500, 400)
    stick->radius = 100.0f;
    stick->deadZone = 0.1f;
    auto& knobObject = world.createObject("knob", &go);
    // A child of the stick, so its local position is its offset from the stick's centre.
    knob = &knobObject.transform();
    stick->knob = engine::Ref<engine::Transform>(knob);
    world.step(kFrame);
  }
  void pointer(PointerPhase phase, glm::vec2 at, int id = 0) {
    world.input().pushPointer(PointerEvent{phase, at, id});
    world.step(kFrame);
  }
  float h() { return world.input().getAxis("Horizontal"); }
  float v() { return world.input().getAxis("Vertical"); }

  static constexpr float kFrame = 1.0f / 60.0f;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  World world;
  kit::VirtualJoystick* stick = nullptr;
  engine::Transform* knob = nullptr;
};

TEST_F(VirtualJoystickTest, DragGivesBothAxesInsideTheUnitCircle) {
  pointer(PointerPhase::Down, {550, 400});
  EXPECT_FLOAT_EQ(h(), 0.5f);
  EXPECT_FLOAT_EQ(v(), 0.0f);
  EXPECT_TRUE(stick->held());
  pointer(PointerPhase::Move, {500, 700});  // three radii up: clamped to 1
  EXPECT_FLOAT_EQ(h(), 0.0f);
  EXPECT_FLOAT_EQ(v(), 1.0f);
  // The knob is clamped along with the axis: the finger is 300 away, but the knob stops at the
  // radius.
  EXPECT_FLOAT_EQ(knob->localPosition().y, 100.0f);
  // The offset (-100, -100) is about 141 long, beyond the radius, so it is scaled to length 1,
  // giving -0.7071 on both axes.
  pointer(PointerPhase::Move, {400, 300});
  EXPECT_NEAR(h(), -0.7071f, 1e-3f);
  EXPECT_NEAR(v(), -0.7071f, 1e-3f);
  pointer(PointerPhase::Up, {400, 300});
  EXPECT_EQ(h(), 0.0f);
  EXPECT_EQ(v(), 0.0f);
  EXPECT_FALSE(stick->held());
}

TEST_F(VirtualJoystickTest, TouchOutsideTheStickAndOtherFingersAreIgnored) {
  pointer(PointerPhase::Down, {800, 400});
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(h(), 0.0f);
  // Finger 3 takes the stick 20 from the centre, which reads 0.2 without rescaling for the dead
  // zone. Finger 7 may then neither move nor release it.
  pointer(PointerPhase::Down, {520, 400}, 3);
  pointer(PointerPhase::Move, {900, 100}, 7);  // a second finger elsewhere
  EXPECT_FLOAT_EQ(h(), 0.2f);
  pointer(PointerPhase::Up, {900, 100}, 7);
  EXPECT_TRUE(stick->held());
}

TEST_F(VirtualJoystickTest, DeadZoneReadsAsZero) {
  // An offset of 5 is 0.05 of the radius, below the dead zone of 0.1.
  pointer(PointerPhase::Down, {505, 400});
  EXPECT_EQ(h(), 0.0f);
}

TEST_F(VirtualJoystickTest, DisablingTheStickLetsGo) {
  pointer(PointerPhase::Down, {580, 400});
  ASSERT_GT(h(), 0.0f);
  stick->setEnabled(false);
  // No frame is stepped in between: disabling has to clear the axis at once.
  EXPECT_EQ(h(), 0.0f);
  EXPECT_FALSE(stick->held());
}

TEST_F(VirtualJoystickTest, CustomAxisNamesDriveTheMap) {
  stick->horizontalAxis = "Map X";
  stick->verticalAxis = "Map Y";
  // 50 below the centre gives -0.5 on the renamed axis, and the default one must get nothing.
  pointer(PointerPhase::Down, {500, 350});
  EXPECT_FLOAT_EQ(world.input().getAxis("Map Y"), -0.5f);
  EXPECT_EQ(world.input().getAxis("Vertical"), 0.0f);
}

}  // namespace
