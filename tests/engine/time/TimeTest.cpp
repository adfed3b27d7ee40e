// Frame time, the time scale, the physics-step cadence and its catch-up limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "tests/TestNames.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs only in fixedUpdate, so steps counts physics steps and not frames, and each entry in deltas
// is the delta time as seen from inside that step.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  std::vector<float> deltas;
  void fixedUpdate() override {
    ++steps;
    deltas.push_back(world().time().deltaTime());
  }
};

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { world.log().addSink(log); }
  // Declaration order matters: counter is built from world, so world must come before it, and log,
  // declared first, is destroyed last.
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  World world;
  StepCounter& counter = world.createObject("counter").addComponent<StepCounter>();
};

TEST_F(TimeTest, FrameTimeIsScaledAndUnscaledTimeIsNot) {
  world.time().setTimeScale(0.5f);
  // At half scale each frame of 0.1 s adds 0.05 s of game time, so after two frames game time is
  // 0.1 and real time is 0.2.
  world.step(0.1f);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(world.time().realDeltaTime(), 0.1f);
  world.step(0.1f);
  EXPECT_NEAR(world.time().time(), 0.1, 1e-6);
  EXPECT_NEAR(world.time().realTimeSinceStart(), 0.2, 1e-6);
  EXPECT_EQ(world.time().frameCount(), 2u);
}

TEST_F(TimeTest, DeltaTimeInsideAPhysicsStepIsTheStepTime) {
  // 0.05 / 0.02 is 2.5, and the leftover 0.01 s is not enough for a third step.
  world.step(0.05f);  // two steps due
  ASSERT_EQ(counter.deltas.size(), 2u);
  for (float d : counter.deltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.05f) << "outside the step it is the frame time again";
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
}

struct CadenceCase {
  float frame;
  int frames;
  float scale;
  int steps;
};

class Cadence : public TimeTest, public ::testing::WithParamInterface<CadenceCase> {};

// The expected count is frames x frame x scale / 0.02: 120 frames of 1/60 s at half scale give 1
// s, so 50 steps. This holds only while no frame owes more steps than the catch-up limit. The
// count is compared exactly, so rounding in the summed time must not cost a step.
TEST_P(Cadence, PhysicsStepsEveryFiftiethOfAScaledSecond) {
  const CadenceCase c = GetParam();
  world.time().setTimeScale(c.scale);
  for (int i = 0; i < c.frames; ++i) world.step(c.frame);
  EXPECT_EQ(counter.steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Table, Cadence,
                         ::testing::Values(CadenceCase{1.0f / 60, 60, 1.0f, 50},    // one second at 60 fps
                                           CadenceCase{1.0f / 30, 300, 1.0f, 500},  // ten seconds at 30 fps
                                           CadenceCase{0.02f, 50, 1.0f, 50},        // one step every frame
                                           CadenceCase{1.0f / 60, 120, 0.5f, 50},   // half speed
                                           CadenceCase{1.0f / 60, 60, 0.0f, 0},     // stopped
                                           CadenceCase{1.0f, 1000, 0.001f, 50}),
    ([](const auto& info) { const auto& c = info.param; return std::to_string(c.frames) + "FramesOf" + testnames::fromNumber(c.frame * 1000.0f) + "msAtScale" + testnames::fromNumber(c.scale); }));   // paused: 1000 real s

TEST_F(TimeTest, LongFrameCatchesUpAtMostTheLimitAndDropsTheRest) {
  EXPECT_EQ(world.time().maxFixedStepsPerFrame(), Time::kDefaultMaxFixedSteps);
  world.step(1.0f);  // fifty steps' worth
  EXPECT_EQ(counter.steps, Time::kDefaultMaxFixedSteps);
  // 1/60 s is shorter than a step, so a step here could only come from time kept back from the
  // long frame.
  world.step(kFrame);
  EXPECT_EQ(counter.steps, Time::kDefaultMaxFixedSteps) << "the backlog is not carried into later frames";
  // With the frame before, these make 61/60 s, or 50.8 steps, so 50 whole ones follow once the
  // backlog is gone.
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(counter.steps, Time::kDefaultMaxFixedSteps + 50);
}

TEST_F(TimeTest, CatchUpLimitCanBeChanged) {
  world.time().setMaxFixedStepsPerFrame(2);
  world.step(0.2f);
  EXPECT_EQ(counter.steps, 2);
  world.time().setMaxFixedStepsPerFrame(0);
  EXPECT_EQ(world.time().maxFixedStepsPerFrame(), 1);
}

TEST_F(TimeTest, ShortFramesWithinTheLimitLoseNothing) {
  world.step(0.1f);  // exactly the limit
  EXPECT_EQ(counter.steps, 5);
  world.step(0.03f);  // one step and a half carried
  world.step(0.01f);  // the half completes a step
  EXPECT_EQ(counter.steps, 7);
}

TEST_F(TimeTest, NegativeScaleIsZeroAndNonFiniteValuesAreRefused) {
  world.time().setTimeScale(-2.0f);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  world.time().setTimeScale(0.25f);
  // NaN is refused and leaves the last good scale, 0.25, in place, whereas a negative scale is
  // taken as zero.
  world.time().setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(world.time().timeScale(), 0.25f);
  EXPECT_TRUE(log->containsError("Time scale"));

  world.step(std::numeric_limits<float>::infinity());
  world.step(-1.0f);
  EXPECT_EQ(world.time().time(), 0.0);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_TRUE(log->containsError("Frame time"));
  // The refused frames left no trace: this one gives 0.4 x 0.25 = 0.1 s, counted from zero.
  world.step(0.4f);
  EXPECT_NEAR(world.time().time(), 0.1, 1e-6);
}

// Everything a run depends on, after a fixed sequence of frames and scale changes.
struct RunRecord {
  double time;
  double fixedTime;
  int steps;
  int updates;
  // Compares the doubles with no tolerance, since identical runs must agree exactly.
  bool operator==(const RunRecord&) const = default;
};

// Builds a fresh World on each call, so two runs share no state through it. The 200 slowed frames
// add only about 0.003 s of game time to the 400 at full speed, 6.67 s in all, or 333 steps;
// update still runs in all 600 frames.
RunRecord headlessRun() {
  class Counter : public Behaviour {
   public:
    int updates = 0;
    void update() override { ++updates; }
  };
  World world;
  auto& steps = world.createObject("steps").addComponent<StepCounter>();
  auto& frames = world.createObject("frames").addComponent<Counter>();
  for (int i = 0; i < 600; ++i) {
    if (i == 100) world.time().setTimeScale(0.001f);
    if (i == 300) world.time().setTimeScale(1.0f);
    world.step(kFrame);
  }
  return {world.time().time(), world.time().fixedTime(), steps.steps, frames.updates};
}

TEST(TimeDeterminism, TwoHeadlessRunsAreIdentical) {
  const RunRecord a = headlessRun();
  const RunRecord b = headlessRun();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.updates, 600);
  EXPECT_GT(a.steps, 0);
}

}  // namespace
