/*
 * Checks how a CanvasScaler turns a screen size into a canvas scale factor. A table of screens,
 * references and match modes goes through computeScaleFactor, which takes the screen as an
 * argument and so needs no layout; further tests cover the fixed mode and sizes of zero. The last
 * test uses a real canvas and sees the scaler's setters move a child.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/TestNames.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct ScaleCase {
  glm::vec2 screen;
  glm::vec2 reference;
  float match;
  CanvasScaler::MatchMode mode;
  float expected;
};

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScalerTest, ScaleFactorFollowsTheScreen) {
  const ScaleCase c = GetParam();
  auto& go = world.createObject("c");
  auto& scaler = go.addComponent<CanvasScaler>();
  scaler.setReferenceResolution(c.reference);
  scaler.setMatchWidthOrHeight(c.match);
  scaler.setScreenMatchMode(c.mode);
  EXPECT_NEAR(scaler.computeScaleFactor(c.screen), c.expected, 1e-4f);
}

using M = CanvasScaler::MatchMode;
// Matching blends the two ratios as powers, (w/rw)^(1-m) x (h/rh)^m: 3840 x 1080 gives 2^0.5 x
// 1^0.5 = 1.414, where a plain average would give 1.5. Expand takes the smaller ratio and Shrink
// the larger. The reference is not part of the test name, so two rows that differ only there would
// clash.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(
        ScaleCase{{1920, 1080}, {1920, 1080}, 0.5f, M::MatchWidthOrHeight, 1.0f},
        ScaleCase{{1280, 720}, {1920, 1080}, 0.5f, M::MatchWidthOrHeight, 2.0f / 3.0f},
        // Portrait against a landscape reference: the width halves the factor, the height
        // doubles it, and the halfway blend cancels out.
        ScaleCase{{1080, 1920}, {1920, 1080}, 0.5f, M::MatchWidthOrHeight, 1.0f},
        ScaleCase{{1080, 1920}, {1920, 1080}, 0.0f, M::MatchWidthOrHeight, 0.5625f},
        ScaleCase{{1080, 1920}, {1920, 1080}, 1.0f, M::MatchWidthOrHeight, 1920.0f / 1080.0f},
        ScaleCase{{3840, 1080}, {1920, 1080}, 0.5f, M::MatchWidthOrHeight, std::sqrt(2.0f)},
        ScaleCase{{1920, 1080}, {1024, 576}, 1.0f, M::MatchWidthOrHeight, 1080.0f / 576.0f},
        ScaleCase{{1080, 1920}, {1920, 1080}, 0.5f, M::Expand, 0.5625f},
        ScaleCase{{1080, 1920}, {1920, 1080}, 0.5f, M::Shrink, 1920.0f / 1080.0f}),
    ([](const auto& info) { const char* const names[] = {"Match", "Expand", "Shrink"}; const auto& c = info.param; return testnames::fromNumber(c.screen.x) + "x" + testnames::fromNumber(c.screen.y) + names[static_cast<int>(c.mode)] + testnames::fromNumber(c.match); }));

TEST_F(UiFixture, ConstantPixelSizeUsesTheScaleFactorField) {
  auto& go = world.createObject("c");
  auto& scaler = go.addComponent<CanvasScaler>();
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::FixedPixelSize);
  // In this mode the field is returned as it is, whatever screen is passed in.
  scaler.setScaleFactor(2.0f);
  EXPECT_FLOAT_EQ(scaler.computeScaleFactor({1080, 1920}), 2.0f);
}

TEST_F(UiFixture, DegenerateScreenOrReferenceFallsBackToOne) {
  auto& go = world.createObject("c");
  auto& scaler = go.addComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(scaler.computeScaleFactor({0, 0}), 1.0f);
  // A zero reference would mean dividing by zero, so the factor is one here as well.
  scaler.setReferenceResolution({0, 0});
  EXPECT_FLOAT_EQ(scaler.computeScaleFactor({1280, 720}), 1.0f);
}

TEST_F(UiFixture, ChangingTheScalerLaysTheCanvasOutAtOnce) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  auto& child = makeElement("child", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
  EXPECT_NEAR(child.transform().position().x, 100.0f, 1e-3f);
  // The privacy screen's landscape settings: match the height of a 1024 x 576 reference.
  canvas.getComponent<CanvasScaler>()->setReferenceResolution({1024, 576});
  // No frame() runs between the setters and the checks, so the setters themselves must lay the
  // canvas out. Matching the height alone gives 1080 / 576 = 1.875, which moves the child from 100
  // to 187.5.
  canvas.getComponent<CanvasScaler>()->setMatchWidthOrHeight(1.0f);
  EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), 1080.0f / 576.0f, 1e-4f);
  EXPECT_NEAR(child.transform().position().x, 100.0f * 1080.0f / 576.0f, 1e-2f);
}

}  // namespace
