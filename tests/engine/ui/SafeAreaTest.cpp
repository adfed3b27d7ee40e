// Root canvases keep out of the application's safe-area inset: laid out for the rectangle that
// is left, scaled for its size, and again when the inset changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A full-screen element's rectangle, and one in the top right corner, on a 2400x1080 screen.
TEST_F(UiFixture, ACanvasFillsTheScreenLessTheInsetAndIsScaledForWhatIsLeft) {
  setScreen(2400, 1080);
  world.app().setSafeArea({120, 0, 80, 40});
  auto& canvas = makeCanvas();
  auto& full = makeElement("full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& corner = makeElement("corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  frame();
  const Rect r = screenRectOf(full);
  EXPECT_NEAR(r.x, 120.0f, 0.01f);
  EXPECT_NEAR(r.y, 40.0f, 0.01f);
  EXPECT_NEAR(r.width, 2200.0f, 0.01f);
  EXPECT_NEAR(r.height, 1040.0f, 0.01f);
  const float scale = std::sqrt((2200.0f / 1920.0f) * (1040.0f / 1080.0f));
  EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), scale, 1e-4f);
  const Rect c = screenRectOf(corner);
  EXPECT_NEAR(c.x + c.width, 2320.0f, 0.01f);
  EXPECT_NEAR(c.y + c.height, 1080.0f, 0.01f);
  EXPECT_NEAR(c.width, 100.0f * scale, 0.01f);

  world.app().setSafeArea({});
  frame();
  EXPECT_NEAR(screenRectOf(full).width, 2400.0f, 0.01f) << "a new inset lays the canvas out again";
  EXPECT_NEAR(screenRectOf(corner).x + screenRectOf(corner).width, 2400.0f, 0.01f);
}

// An inset that would leave less than half of a side is scaled down to leave half.
TEST(SafeRect, AnInsetNeverTakesMoreThanHalfOfASide) {
  const glm::vec4 r = safeRectOf({1000, 500}, SafeArea{600, 0, 200, 1000});
  EXPECT_FLOAT_EQ(r.x, 375.0f);
  EXPECT_FLOAT_EQ(r.z, 500.0f);
  EXPECT_FLOAT_EQ(r.y, 250.0f);
  EXPECT_FLOAT_EQ(r.w, 250.0f);
  const glm::vec4 none = safeRectOf({1000, 500}, SafeArea{-5, -5, 0, 0});
  EXPECT_EQ(none, glm::vec4(0, 0, 1000, 500)) << "a negative inset is none";
}

}  // namespace
