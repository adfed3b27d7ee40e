#include "desktop/RedrawPolicy.h"

#include <gtest/gtest.h>

namespace {

using desktop::FrameSignature;
using desktop::Redraw;
using desktop::RedrawPolicy;

// 1/64 s: sums of frames stay exact, so the counts below do not hang on rounding.
constexpr float kFrame = 1.0f / 64.0f;

FrameSignature sig(std::uint8_t v) { return FrameSignature{v, 0, 7}; }

struct Policy {
  RedrawPolicy policy;
  desktop::RedrawPlan frame(std::uint8_t scene, std::uint8_t canvases, bool dimmed = false, float timeScale = 1.0f,
                            bool mustPresent = false) {
    return policy.plan(sig(scene), sig(canvases), dimmed, kFrame, kFrame * timeScale, mustPresent);
  }
};

TEST(RedrawPolicyTest, TheFirstFrameIsDrawnWhole) {
  Policy p;
  EXPECT_EQ(p.frame(1, 1).redraw, Redraw::Everything);
}

TEST(RedrawPolicyTest, AFrameThatChangesNothingIsNeitherDrawnNorPresented) {
  Policy p;
  p.frame(1, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p.frame(1, 1).redraw, Redraw::Nothing) << i;
}

TEST(RedrawPolicyTest, CanvasesThatChangeOverAStillSceneAreDrawnOverItsKeptPicture) {
  Policy p;
  p.frame(1, 1);
  p.frame(1, 1);
  // The scene stood still for two frames: drawn once more, and kept.
  const auto kept = p.frame(1, 2);
  EXPECT_EQ(kept.redraw, Redraw::Everything);
  EXPECT_TRUE(kept.keepBackdrop);
  EXPECT_EQ(p.frame(1, 3).redraw, Redraw::Canvases);
  EXPECT_EQ(p.frame(1, 4).redraw, Redraw::Canvases);
  EXPECT_EQ(p.frame(1, 4).redraw, Redraw::Nothing);
  // The scene moves again: drawn whole, and not kept while it keeps moving.
  const auto moved = p.frame(2, 4);
  EXPECT_EQ(moved.redraw, Redraw::Everything);
  EXPECT_FALSE(moved.keepBackdrop);
  EXPECT_EQ(p.frame(3, 4).redraw, Redraw::Everything);
  // Back to the kept picture's scene: it stands for the scene again.
  EXPECT_EQ(p.frame(1, 5).redraw, Redraw::Canvases);
}

TEST(RedrawPolicyTest, AfterThePictureIsLostTheNextFrameIsDrawnWholeAndPresented) {
  Policy p;
  p.frame(1, 1);
  p.frame(1, 1);
  p.frame(1, 2);  // kept as the backdrop
  ASSERT_EQ(p.frame(1, 2).redraw, Redraw::Nothing);
  p.policy.forgetPicture();
  // Nothing changed, yet the window has nothing to show: neither skipped nor drawn over the lost
  // backdrop.
  EXPECT_EQ(p.frame(1, 2).redraw, Redraw::Everything);
  EXPECT_EQ(p.frame(1, 2).redraw, Redraw::Nothing);
}

TEST(RedrawPolicyTest, AMovingSceneWithoutADialogIsDrawnEveryFrame) {
  Policy p;
  for (std::uint8_t i = 0; i < 20; ++i) {
    const auto plan = p.frame(i, 1);
    EXPECT_EQ(plan.redraw, Redraw::Everything) << int(i);
    EXPECT_FALSE(plan.keepBackdrop) << int(i);
  }
}

TEST(RedrawPolicyTest, BehindADimmingDialogTheMovingCityIsDrawnTenTimesAGameSecond) {
  Policy p;
  int drawn = 0;
  for (int i = 0; i < 120; ++i) {
    const auto plan = p.frame(static_cast<std::uint8_t>(i), 1, true);
    if (plan.redraw == Redraw::Everything) {
      ++drawn;
      EXPECT_TRUE(plan.keepBackdrop);
    } else {
      EXPECT_EQ(plan.redraw, Redraw::Nothing) << i;
    }
  }
  EXPECT_EQ(drawn, 18);  // a picture once 0.1 s have passed: every seventh frame of 1/64 s
  // The dialog's own changes are drawn every frame, over the kept picture.
  EXPECT_EQ(p.frame(200, 2, true).redraw, Redraw::Canvases);
  EXPECT_EQ(p.frame(201, 3, true).redraw, Redraw::Canvases);
}

TEST(RedrawPolicyTest, BehindADimmingDialogSlowGameTimeIsDrawnEveryTwoRealSeconds) {
  Policy p;
  int drawn = 0;
  for (int i = 0; i < 600; ++i)  // over nine real seconds at the pause's time scale: at 0, 2, 4, 6 and 8 s
    if (p.frame(static_cast<std::uint8_t>(i), 1, true, 0.001f).redraw == Redraw::Everything) ++drawn;
  EXPECT_EQ(drawn, 5);
}

TEST(RedrawPolicyTest, AFrameThatMustReachTheScreenIsPresentedEvenWhenNothingChanged) {
  Policy p;
  p.frame(1, 1);
  EXPECT_EQ(p.frame(1, 1, false, 1.0f, true).redraw, Redraw::Everything);  // nothing kept yet
  p.frame(1, 2);  // kept here
  EXPECT_EQ(p.frame(1, 2, false, 1.0f, true).redraw, Redraw::Canvases);
}

TEST(RedrawPolicyTest, AForgottenBackdropIsDrawnAgain) {
  Policy p;
  p.frame(1, 1);
  p.frame(1, 2);
  EXPECT_EQ(p.frame(1, 3).redraw, Redraw::Canvases);
  p.policy.forgetBackdrop();
  EXPECT_EQ(p.frame(1, 4).redraw, Redraw::Everything);
  // Nor does a dimming dialog show a forgotten picture.
  p.policy.forgetBackdrop();
  EXPECT_EQ(p.frame(2, 5, true).redraw, Redraw::Everything);
}

TEST(RedrawPolicyTest, RedrawAllDrawsEveryFrameWhole) {
  Policy p;
  p.policy.setRedrawAll(true);
  for (int i = 0; i < 5; ++i) {
    const auto plan = p.frame(1, 1, i % 2 == 0);
    EXPECT_EQ(plan.redraw, Redraw::Everything);
    EXPECT_FALSE(plan.keepBackdrop);
  }
}

}  // namespace
