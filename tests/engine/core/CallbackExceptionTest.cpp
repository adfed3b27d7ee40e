// An exception thrown by a behaviour callback becomes an error line naming the object; the
// frame, and the other behaviours, go on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"
#include "tests/TestNames.h"

using namespace engine;
using coretest::kFrame;
using coretest::Trace;
using coretest::TraceProbe;

namespace {

// Throws from the single callback whose name it was given and does nothing in the others, so one
// class covers every case of the suite.
class Thrower : public Behaviour {
 public:
  explicit Thrower(std::string where) : where_(std::move(where)) {}
  void awake() override { maybeThrow("awake"); }
  void onEnable() override { maybeThrow("onEnable"); }
  void start() override { maybeThrow("start"); }
  void update() override { maybeThrow("update"); }
  void fixedUpdate() override { maybeThrow("fixedUpdate"); }
  void lateUpdate() override { maybeThrow("lateUpdate"); }
  void onDisable() override { maybeThrow("onDisable"); }
  void onDestroy() override { maybeThrow("onDestroy"); }

 private:
  void maybeThrow(const char* call) {
    // One side is a std::string, so this compares the text and not the pointers. The message
    // repeats the callback name for the log check.
    if (where_ == call) throw std::runtime_error(std::string("boom in ") + call);
  }
  std::string where_;
};

class CallbackExceptionTest : public ::testing::TestWithParam<const char*>, protected coretest::WorldWithLog {};

TEST_P(CallbackExceptionTest, IsAnErrorLineWithTheObjectNameAndTheFrameGoesOn) {
  const std::string call = GetParam();
  world.beginBatch();
  world.createObject("Bomb").addComponent<Thrower>(call);
  // Created after the thrower, so its callbacks come later in the order and would be lost if an
  // exception cut a pass short.
  world.createObject("after").addComponent<TraceProbe>(trace, "after", true);
  world.endBatch();
  // Each of these two steps is long enough for one fixedUpdate. The shorter kFrame step after them
  // adds none, as the expected trace shows.
  world.step(Time::kFixedDeltaTime);
  world.step(Time::kFixedDeltaTime);
  // Without this the onDisable and onDestroy cases would have no occasion to throw within the
  // test.
  world.destroy(*world.find("Bomb"));
  world.step(kFrame);

  // The object, the callback and the message must all appear in one error line. Finding them
  // spread over several lines is not enough.
  bool named = false;
  for (const auto& line : log->lines())
    if (line.level == LogLevel::Error && line.text.find("Bomb") != std::string::npos &&
        line.text.find(call) != std::string::npos && line.text.find("boom in " + call) != std::string::npos)
      named = true;
  EXPECT_TRUE(named) << "no error line names the object, the call and the message";
  // The behaviour after the thrower got every call of both frames.
  EXPECT_EQ(trace, (Trace{"after.awake", "after.onEnable", "after.start", "after.fixedUpdate", "after.update",
                          "after.lateUpdate", "after.fixedUpdate", "after.update", "after.lateUpdate",
                          "after.update", "after.lateUpdate"}));
}

// The strings must match the names passed to maybeThrow exactly. A misspelt one would cause no
// throw, and the test would fail for want of an error line.
INSTANTIATE_TEST_SUITE_P(EveryCallback, CallbackExceptionTest,
                         ::testing::Values("awake", "onEnable", "start", "update", "fixedUpdate", "lateUpdate",
                                           "onDisable", "onDestroy"),
    ([](const auto& info) { return testnames::fromText(info.param); }));

TEST(CallbackException, ThrowingEveryFrameKeepsBeingCalled) {
  coretest::WorldWithLog w;
  w.world.createObject("Again").addComponent<Thrower>("update");
  for (int i = 0; i < 3; ++i) w.world.step(kFrame);
  // Three steps give three lines, so the behaviour is not disabled after its first exception and
  // repeated errors are not merged.
  EXPECT_EQ(w.log->count("Again"), 3u);
}

TEST(CallbackException, NonStandardExceptionIsStillCaught) {
  class Odd : public Behaviour {
   public:
    // An int does not derive from std::exception, so a handler for that type alone would let this
    // through.
    void update() override { throw 42; }
  };
  coretest::WorldWithLog w;
  w.world.createObject("Odd").addComponent<Odd>();
  w.world.step(kFrame);
  EXPECT_TRUE(w.log->containsError("Odd"));
}

}  // namespace
