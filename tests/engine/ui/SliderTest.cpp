/*
 * Checks that a Slider turns pointer positions into values within its range, moves its fill and
 * handle to match, and notifies its listener. The fixture lays a 400 unit track from x 100 and
 * records the values that the event carries.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class SliderTest : public UiFixture {
 protected:
  SliderTest() {
    setScreen(1920, 1080);
    auto& canvas = makeCanvas();
    auto& track = makeImage("Volume", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    slider = &track.gameObject().addComponent<Slider>();
    fill = &makeImage("Fill", track.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).gameObject();
    // Both anchors sit at x 0 to start with, and the handle keeps a fixed width of 20 while the
    // slider moves it along the track.
    handle = &makeImage("Handle", track.gameObject(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}}).gameObject();
    slider->fillRect = Ref<RectTransform>(&rectOf(*fill));
    slider->handleRect = Ref<RectTransform>(&rectOf(*handle));
    slider->onValueChanged.connect([this](const Value& v) { seen.push_back(std::get<float>(v)); });
  }
  Slider* slider;
  GameObject* fill;
  GameObject* handle;
  std::vector<float> seen;
};

TEST_F(SliderTest, PressingPutsTheValueUnderThePointerAndDraggingFollows) {
  slider->setRange(0, 100);
  world.input().pushPointer({PointerPhase::Down, {200, 120}, 0});
  frame();
  // The pointer is 100 of 400 units along the track, a quarter of the range 0 to 100.
  EXPECT_NEAR(slider->value(), 25.0f, 1e-4f);
  EXPECT_EQ(screenRectOf(*fill), (Rect{100, 100, 100, 40}));
  EXPECT_NEAR(screenRectOf(*handle).center().x, 200.0f, 1e-3f);
  world.input().pushPointer({PointerPhase::Move, {1000, 120}, 0});
  world.input().pushPointer({PointerPhase::Up, {1000, 120}, 0});
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 100.0f);
  // One event comes from the press and one from the move past the end, which stops at 100; neither
  // setRange nor the release adds any.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen.back(), 100.0f);
}

TEST_F(SliderTest, WholeNumbersAndRangeClampTheValue) {
  slider->setRange(1, 10);
  slider->setWholeNumbers(true);
  slider->setValue(4.4f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  slider->setValue(42.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  // The normalised value is measured from the minimum: (10 - 1) / (10 - 1) = 1.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

}  // namespace
