/*
 * Checks the easing curves as plain functions of progress: the ends are exact, input outside 0 to
 * 1 is clamped, and a hundred samples never decrease.
 */
#include <gtest/gtest.h>

#include "kit/tween/Ease.h"
#include "tests/TestNames.h"

using kit::Ease;
using kit::evaluateEase;

namespace {

class EaseCurves : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseCurves, StartAtZeroEndExactlyAtOneAndNeverGoBack) {
  const Ease e = GetParam();
  EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
  EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
  EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f);
  EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
  float last = 0.0f;
  for (int i = 1; i <= 100; ++i) {
    const float v = evaluateEase(e, i / 100.0f);
    EXPECT_GE(v, last) << "at " << i;
    last = v;
  }
}

// The enum value indexes the name array, so the names must keep the enumerators' order.
INSTANTIATE_TEST_SUITE_P(All, EaseCurves, ::testing::Values(Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutExpo),
    ([](const auto& info) { const char* const names[] = {"Linear", "OutQuad", "InOutQuad", "OutExpo"}; return std::string(names[static_cast<int>(info.param)]); }));

TEST(Ease, KnownValues) {
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Linear, 0.25f), 0.25f);
  // OutExpo is 1 - 2^(-10t): 2^-5 remains at 0.5, and 2^-1 at 0.1.
  EXPECT_FLOAT_EQ(evaluateEase(Ease::OutExpo, 0.5f), 1.0f - 1.0f / 32.0f);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::OutExpo, 0.1f), 0.5f);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_FLOAT_EQ(evaluateEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutQuad, 0.5f), 0.5f);
}

}  // namespace
