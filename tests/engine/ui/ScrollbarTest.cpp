/*
 * Checks a Scrollbar's handle geometry, its response to the pointer and the events it raises. The
 * fixture collects each notified value in a list, so a test can compare the bar's value with what
 * listeners were told. Handle and value are tied by the free travel: 400 units of bar less a 100
 * unit handle give 300, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Stands in for a script whose method is wired to the event; it keeps the calls in order, so an
// extra notification shows as an extra entry.
class VolumeReceiver : public Behaviour {
 public:
  std::vector<float> values;
  void soundChange(float v) { values.push_back(v); }
};

// A 400 x 40 bar with its lower-left corner at (100, 100) on a 1920 x 1080 screen, and a
// handle of a quarter of its length.
class ScrollbarTest : public UiFixture {
 protected:
  ScrollbarTest() {
    setScreen(1920, 1080);
    auto& canvas = makeCanvas();
    auto& track = makeImage("Scrollbar", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    bar = &track.gameObject().addComponent<Scrollbar>();
    auto& handle = makeImage("Handle", track.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    bar->handleRect = Ref<RectTransform>(&rectOf(handle.gameObject()));
    // The size is set before the listener is connected, so the list starts empty.
    bar->setSize(0.25f);
    bar->onValueChanged.connect([this](const Value& v) { seen.push_back(std::get<float>(v)); });
    handleObject = &handle.gameObject();
  }
  Scrollbar* bar;
  GameObject* handleObject;
  std::vector<float> seen;
};

TEST_F(ScrollbarTest, TheHandleIsPlacedFromValueAndSize) {
  EXPECT_EQ(screenRectOf(*handleObject), (Rect{100, 100, 100, 40}));
  bar->setValue(1.0f);
  // The handle's left edge is at 100 + 1 * 300 = 400; reversing the direction below puts the same
  // value at 100.
  EXPECT_EQ(screenRectOf(*handleObject), (Rect{400, 100, 100, 40}));
  bar->setDirection(Scrollbar::Direction::RightToLeft);
  EXPECT_EQ(screenRectOf(*handleObject), (Rect{100, 100, 100, 40}));
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValueWithThePointer) {
  dragPointer(world, {150, 120}, {300, 120});
  frame();
  // The pointer moved 150 of the 300 units of travel. The handle's lower anchor is then 0.5 * (1 -
  // 0.25) = 0.375.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.5f, 1e-5f);
  EXPECT_NEAR(rectOf(*handleObject).anchorMin().x, 0.375f, 1e-5f);
  // Dragging past the end stops at 1.
  dragPointer(world, {300, 120}, {900, 120});
  frame();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(ScrollbarTest, PressingTheTrackCentresTheHandleOnThePointer) {
  world.input().pushPointer({PointerPhase::Down, {350, 120}, 0});
  frame();
  // Centre at 250 of 400 along the bar: the handle starts at 200 of the 300 it can travel.
  EXPECT_NEAR(bar->value(), 200.0f / 300.0f, 1e-5f);
  world.input().pushPointer({PointerPhase::Up, {350, 120}, 0});
  frame();
  // The press alone changed the value; releasing at the same place raises no second event.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ScrollbarTest, ValueChangesReachAnAuthoredOperationWithTheFloat) {
  auto& receiver = world.createObject("SettingScript").addComponent<VolumeReceiver>();
  OpSlot slot;
  slot.arg = ValueKind::Float;
  // The cast needs the bound component to be a VolumeReceiver, and std::get throws unless the
  // value holds a float.
  slot.invoke = [](Component& c, const Value& v) { static_cast<VolumeReceiver&>(c).soundChange(std::get<float>(v)); };
  engine::bind(bar->onValueChanged, {Ref<Component>(&receiver), "soundChange", slot, false, {}});
  bar->setValue(0.25f);
  bar->setValue(0.25f);  // unchanged: no event
  bar->setValueWithoutNotify(0.75f);
  EXPECT_EQ(receiver.values, (std::vector<float>{0.25f}));
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
}

TEST_F(ScrollbarTest, StepsAndClampingShapeTheValue) {
  bar->setNumberOfSteps(5);
  bar->setValue(0.3f);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25. With 0 steps the value
  // is only clamped.
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->setNumberOfSteps(0);
  bar->setValue(-3.0f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  bar->setValue(7.0f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

TEST_F(ScrollbarTest, AVerticalBarRunningDownIsDraggedTheOtherWay) {
  auto& r = rectOf(bar->gameObject());
  r.setSizeOffset({40, 400});
  bar->setDirection(Scrollbar::Direction::TopToBottom);
  // Value 0 puts the handle at the top: pixels 400..500 of y.
  EXPECT_EQ(screenRectOf(*handleObject), (Rect{100, 400, 40, 100}));
  dragPointer(world, {120, 450}, {120, 300});
  frame();
  // The handle went down by 150 of its 300 units of travel, and downwards is the rising direction
  // here.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
}

TEST_F(ScrollbarTest, ANonInteractableBarIgnoresThePointer) {
  bar->setInteractable(false);
  dragPointer(world, {150, 120}, {300, 120});
  frame();
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
