/*
 * Tests animation clips from the inside out: the value of a curve between its keys, the mapping of
 * playing time into a clip's length, the reading of clips from JSON, and loading through the asset
 * store. The first three call plain functions with values made in code and need no world. Only the
 * last one builds a world and writes a real file. The parser's contract runs through the file
 * tests: a clip on success, otherwise a null result and an error text that names the file.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "tests/TestNames.h"

using namespace engine;

namespace {

// The property name is only a filler here, since the curves are evaluated directly and never
// applied to an object.
AnimationCurve curveOf(Interpolation interpolation, std::vector<Keyframe> keys) {
  AnimationCurve c;
  c.property = "localPosition.x";
  c.interpolation = interpolation;
  c.keys = std::move(keys);
  return c;
}

struct EvalCase {
  Interpolation interpolation;
  float time;
  float expected;
};

class CurveEvaluate : public testing::TestWithParam<EvalCase> {};

TEST_P(CurveEvaluate, GivesTheValueBetweenKeys) {
  const EvalCase& c = GetParam();
  // Rises from 0 to 10 and falls back to 0, so the middle key is a peak and both end values are 0.
  const AnimationCurve curve = curveOf(c.interpolation, {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
  EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-4f);
}

// Linear at 0.25 gives a quarter of 10. Constant holds the earlier key, so 0.99 still gives 0.
// Smooth at 0.25 follows 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625, times 10. The names array is
// indexed by the enum's value and must keep its order. The parentheses around the lambda keep the
// commas of that array from splitting the macro's arguments.
INSTANTIATE_TEST_SUITE_P(
    Interpolations, CurveEvaluate,
    testing::Values(EvalCase{Interpolation::Linear, 0.25f, 2.5f}, EvalCase{Interpolation::Linear, 1.5f, 5.0f},
                    EvalCase{Interpolation::Constant, 0.99f, 0.0f}, EvalCase{Interpolation::Constant, 1.5f, 10.0f},
                    // Flat end tangents and a flat peak: smoothstep shape on each side.
                    EvalCase{Interpolation::Smooth, 0.25f, 10.0f * 0.15625f},
                    EvalCase{Interpolation::Smooth, 1.0f, 10.0f},
                    // Outside the keys the end values hold.
                    EvalCase{Interpolation::Linear, -1.0f, 0.0f}, EvalCase{Interpolation::Smooth, 5.0f, 0.0f}),
    ([](const auto& info) { const char* const names[] = {"Constant", "Linear", "Smooth"}; return names[static_cast<int>(info.param.interpolation)] + ("At" + testnames::fromNumber(info.param.time)); }));

TEST(CurveEvaluate, SmoothKeepsTheSlopeThroughAMiddleKey) {
  // On a straight run of keys the middle key's tangent follows the line: no kink, no flat spot.
  const AnimationCurve curve = curveOf(Interpolation::Smooth, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}});
  // Small enough to measure the slope right beside the key, yet large enough that float rounding,
  // around 1e-7 near 1, adds only about 1e-4 to the quotient. A flat tangent at the key would give
  // a slope near 0 instead of 1.
  const float h = 1e-3f;
  const float left = (curve.evaluate(1.0f) - curve.evaluate(1.0f - h)) / h;
  const float right = (curve.evaluate(1.0f + h) - curve.evaluate(1.0f)) / h;
  EXPECT_NEAR(left, 1.0f, 0.01f);
  EXPECT_NEAR(right, 1.0f, 0.01f);
}

struct WrapCase {
  WrapMode mode;
  float time;
  float expected;
};

class WrapTime : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTime, MapsPlayingTimeIntoTheClip) {
  const WrapCase& c = GetParam();
  EXPECT_NEAR(wrapClipTime(c.time, 2.0f, c.mode), c.expected, 1e-5f) << wrapModeName(c.mode) << " at " << c.time;
}

// The clip is 2 long. Once and ClampForever hold the ends. Loop wraps negative time from the end,
// -0.5 to 1.5, but a whole multiple such as 4 gives the end, 2, and not the start. PingPong
// repeats every 4: 2.5 is 0.5 into the way back and gives 1.5, 4.5 is 0.5 into the next round, and
// -0.5 mirrors to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, WrapTime,
    testing::Values(WrapCase{WrapMode::Once, 3.0f, 2.0f}, WrapCase{WrapMode::Once, -1.0f, 0.0f},
                    WrapCase{WrapMode::ClampForever, 9.0f, 2.0f}, WrapCase{WrapMode::Loop, 2.5f, 0.5f},
                    WrapCase{WrapMode::Loop, -0.5f, 1.5f}, WrapCase{WrapMode::Loop, 4.0f, 2.0f},
                    WrapCase{WrapMode::PingPong, 2.5f, 1.5f}, WrapCase{WrapMode::PingPong, 4.5f, 0.5f},
                    WrapCase{WrapMode::PingPong, -0.5f, 0.5f}),
    ([](const auto& info) { return testnames::fromText(engine::wrapModeName(info.param.mode)) + "At" + testnames::fromNumber(info.param.time); }));

// The keys are listed out of order to show that the parser sorts them by time. The given length of
// 3 goes past the last key at 2 and must be kept as it is.
TEST(AnimationClipFile, ReadsNameLengthWrapModeAndCurves) {
  std::string error;
  auto clip = parseAnimationClip(R"({
    "name": "SliderAnimation", "length": 3, "wrapMode": "pingPong",
    "curves": [
      {"path": "Bar/Arrow", "property": "anchoredPosition.x", "interpolation": "smooth",
       "keys": [[2, 50], [0, -50]]}
    ]})",
                                 "anim/Slider.json", error);
  // Must stop the test on failure, because the lines below dereference the clip.
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "SliderAnimation");
  EXPECT_FLOAT_EQ(clip->length(), 3.0f);
  EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
  ASSERT_EQ(clip->curves().size(), 1u);
  const AnimationCurve& c = clip->curves()[0];
  EXPECT_EQ(c.path, "Bar/Arrow");
  EXPECT_EQ(c.property, "anchoredPosition.x");
  EXPECT_EQ(c.interpolation, Interpolation::Smooth);
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);  // sorted
  EXPECT_FLOAT_EQ(c.keys[0].value, -50.0f);
}

// With only curves given, the name is the file name without folder and extension, the length is
// the time of the last key, 1.5, and the interpolation is linear.
TEST(AnimationClipFile, DefaultsToTheFileNameAndLastKeyAndOnce) {
  std::string error;
  auto clip = parseAnimationClip(R"({"curves": [{"property": "fillAmount", "keys": [[0, 0], [1.5, 1]]}]})",
                                 "anim/Fill.json", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Fill");
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
  EXPECT_EQ(clip->curves()[0].interpolation, Interpolation::Linear);
}

struct BadClip {
  const char* json;
  // A part of the expected error text. It also becomes the test's name, so each case needs a
  // different one.
  const char* mentions;
};

class AnimationClipFileErrors : public testing::TestWithParam<BadClip> {};

TEST_P(AnimationClipFileErrors, NameTheFileAndTheProblem) {
  std::string error;
  auto clip = parseAnimationClip(GetParam().json, "anim/Broken.json", error);
  EXPECT_FALSE(clip);
  EXPECT_NE(error.find("anim/Broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// The misspelt "lenght" is deliberate: an unknown field is an error, not something to skip, so a
// typing mistake can't quietly fall back to a default. The other cases break one rule each, from
// the outer JSON down to single keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipFileErrors,
    testing::Values(BadClip{"{not json", "not valid JSON"}, BadClip{"[1, 2]", "JSON object"},
                    BadClip{R"({"lenght": 1})", "unknown field \"lenght\""},
                    BadClip{R"({"wrapMode": "bounce"})", "wrapMode"}, BadClip{R"({"length": -1})", "length"},
                    BadClip{R"({"curves": [{"keys": [[0, 1]]}]})", "no \"property\""},
                    BadClip{R"({"curves": [{"property": "a", "keys": [[0]]}]})", "[time, value]"},
                    BadClip{R"({"curves": [{"property": "a", "keys": [[-1, 0]]}]})", "time >= 0"},
                    BadClip{R"({"curves": [{"property": "a", "keys": []}]})", "non-empty list"},
                    BadClip{R"({"curves": [{"property": "a", "keys": [[0, 1]], "interpolation": "cubic"}]})",
                            "interpolation"}),
    ([](const auto& info) { return testnames::fromText(info.param.mentions); }));

TEST(AnimationClipFile, LoadsThroughTheAssetStoreAndReportsAMissingFile) {
  animtest::AnimWorld w;
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("citydays-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "anim");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load reads it.
  std::ofstream(dir / "anim" / "Wake.json") << R"({"curves": [{"property": "localScale.y", "keys": [[0, 0], [1, 1]]}]})";
  w.world.assets().setRoot(dir);

  std::string error;
  auto clip = w.world.assets().load<AnimationClip>("anim/Wake.json", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Wake");

  // Uses the same error string as the successful load, so the name of the missing file can only
  // come from this call.
  auto missing = w.world.assets().load<AnimationClip>("anim/Nope.json", error);
  EXPECT_FALSE(missing);
  EXPECT_NE(error.find("Nope.json"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
