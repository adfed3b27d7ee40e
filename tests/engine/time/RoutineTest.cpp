// Timed routines: each kind of wait, nesting, stopping, and failures inside a routine.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/AsyncOperation.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Routines write what they did, with the frame they did it in, into `log`.
class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  bool flag = false;

  // The frame count is 0 until the first step, so a note made while a test is still starting
  // routines ends in "@0".
  void note(const std::string& what) {
    log.push_back(what + "@" + std::to_string(world().time().frameCount()));
  }
  Routine waitSeconds(float s) {
    note("begin");
    co_await seconds(s);
    note("end");
  }
  Routine waitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await nextFrame();
    note("end");
  }
  // The predicate reads the member through this, so a test can set flag between frames and the
  // waiting routine sees it.
  Routine waitFlag() {
    co_await until([this] { return flag; });
    note("end");
  }
  // The pointer is taken by value so that the coroutine frame shares ownership and the operation
  // outlives the wait. On success error() is empty and the note reads "op ".
  Routine waitOperation(std::shared_ptr<AsyncOperation> op) {
    co_await *op;
    note("op " + op->error());
  }
  Routine waitOperationByPointer(std::shared_ptr<AsyncOperation> op) {
    co_await wait(op);
    note("op by pointer");
  }
  Routine child(int frames) {
    note("child begin");
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    note("child end");
  }
  Routine parent(int childFrames) {
    note("parent begin");
    co_await child(childFrames);
    note("parent end");
  }
  Routine grandparent() {
    co_await parent(1);
    note("grandparent end");
  }
  Routine throwsAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("routine broke");
  }
  // The co_return is never reached, but it makes this function a coroutine. Without it the
  // exception would be thrown while evaluating the argument of startRoutine, not inside a running
  // routine.
  Routine throwsAtOnce() {
    throw std::runtime_error("broke at once");
    co_return;
  }
  // The note is reached even though the child throws, because a child's failure is not passed on
  // to the routine awaiting it.
  Routine parentOfThrower() {
    co_await throwsAfterAFrame();
    note("parent goes on");
  }
  Routine loopForever() {
    while (true) {
      co_await nextFrame();
      note("tick");
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { world.log().addSink(capture); }
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  World world;
  // Initialised from world, so it must stay declared after it.
  Runner& r = world.createObject("Runner").addComponent<Runner>();
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

// startRoutine runs the body itself up to the first co_await, so "begin" is logged before any
// frame has been stepped.
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  r.startRoutine(r.waitSeconds(1.0f));
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, SecondsWaitCountsScaledTime) {
  r.startRoutine(r.waitSeconds(0.5f));
  // Half a second is 30 frames of 1/60 s; after 29 frames only about 0.483 s have passed.
  frames(29);
  EXPECT_EQ(r.log.size(), 1u);
  frames(1);
  EXPECT_EQ(r.log.back(), "end@30");
}

TEST_F(RoutineTest, SecondsWaitAtTimeScaleOneThousandthTakesAThousandRealSeconds) {
  world.time().setTimeScale(0.001f);
  r.startRoutine(r.waitSeconds(1.0f));
  // At scale 0.001 each one-second step adds a thousandth of a game second, so the wait is due
  // near step 1000. Checking at 999 and 1001 leaves one step of room for rounding on either side.
  frames(999, 1.0f);
  EXPECT_EQ(r.log.size(), 1u) << "ended before 1000 real seconds";
  frames(2, 1.0f);
  EXPECT_EQ(r.log.size(), 2u);
  EXPECT_NEAR(world.time().realTimeSinceStart(), 1001.0, 1e-3);
}

TEST_F(RoutineTest, SecondsWaitAtTimeScaleOneThousandthOverManySmallFrames) {
  world.time().setTimeScale(0.001f);
  r.startRoutine(r.waitSeconds(1.0f));
  // Each frame adds only about 0.0000167 game seconds, so small rounding errors could pile up over
  // 60,000 additions and shift the end. It may be off by two frames at most.
  frames(59'900);  // 998.3 real seconds
  EXPECT_EQ(r.log.size(), 1u);
  frames(200);  // to 1001.7
  ASSERT_EQ(r.log.size(), 2u);
  // Takes the frame number after the '@', so "end@60000" gives 60000.
  const int endFrame = std::stoi(r.log.back().substr(r.log.back().find('@') + 1));
  EXPECT_NEAR(endFrame, 60'000, 2);
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrame) {
  // Each wait below is already satisfied when it begins: zero seconds, a true flag, a finished
  // operation. They still resume in frame 1 and not at once, in the order they were started.
  r.flag = true;
  r.startRoutine(r.waitSeconds(0.0f));
  r.startRoutine(r.waitFrames(1));
  r.startRoutine(r.waitFlag());
  auto done = std::make_shared<AsyncOperation>();
  done->finish();
  r.startRoutine(r.waitOperation(done));
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0"}));
  frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0", "end@1", "end@1", "end@1", "op @1"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  r.startRoutine(r.loopForever());
  frames(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
}

// Every kind of wait begun during a frame, before the routine phase or inside it, is first
// looked at in the next frame.
TEST_F(RoutineTest, RoutineStartedDuringAFrameWaitsForTheNextOne) {
  class Starter : public Behaviour {
   public:
    Runner* runner = nullptr;
    bool started = false;
    void update() override {
      if (started) return;
      started = true;
      // With the flag already true, waitFlag is held back by the one-frame rule alone.
      runner->flag = true;
      runner->startRoutine(runner->waitFrames(1));
      runner->startRoutine(runner->waitSeconds(0.0f));
      runner->startRoutine(runner->waitFlag());
      startRoutine(startLater());
    }
    // Runs in the routine phase, after the routines above were queued.
    Routine startLater() {
      co_await nextFrame();
      runner->startRoutine(runner->waitSeconds(0.0f));
    }
  };
  world.createObject("s").addComponent<Starter>().runner = &r;
  frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@1"})) << "the routine phase of the same frame must not resume them";
  frames(1);
  // The first three end in frame 2 in the order they were started. startLater was queued after
  // them, so its "begin@2" comes last, and the wait it starts inside the routine phase isn't
  // looked at until frame 3.
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@1", "end@2", "end@2", "end@2", "begin@2"}));
  frames(1);
  EXPECT_EQ(r.log.back(), "end@3");
}

TEST_F(RoutineTest, RoutinesThatEndLeaveTheOthersInTheirOrder) {
  class Ordered : public Behaviour {
   public:
    std::vector<int>* out = nullptr;
    Routine run(int id, int frames) {
      for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        out->push_back(id);
      }
    }
  };
  std::vector<int> out;
  auto& o = world.createObject("o").addComponent<Ordered>();
  o.out = &out;
  // Even ids end after one frame and odd ids after three, so frame 1 gives 0 to 5 and frames 2 and
  // 3 give 1, 3, 5 each. Filling the gaps with routines from the end of the queue would break that
  // order.
  for (int i = 0; i < 6; ++i) o.startRoutine(o.run(i, i % 2 ? 3 : 1));
  frames(3);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 3, 5, 1, 3, 5}));
  EXPECT_EQ(o.routineCount(), 0u);
  EXPECT_EQ(world.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForThePredicate) {
  r.startRoutine(r.waitFlag());
  frames(5);
  EXPECT_TRUE(r.log.empty());
  r.flag = true;
  frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"end@6"}));
}

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
  auto op = std::make_shared<AsyncOperation>();
  auto op2 = std::make_shared<AsyncOperation>();
  r.startRoutine(r.waitOperation(op));
  r.startRoutine(r.waitOperationByPointer(op2));
  // Progress alone must not wake the waiting routine; only finish() does.
  op->setProgress(0.5f);
  frames(3);
  EXPECT_TRUE(r.log.empty());
  op->finish("no such scene");
  op2->finish();
  frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"op no such scene@4", "op by pointer@4"}));
  // A failed operation also counts as complete, so its progress goes from 0.5 to 1.
  EXPECT_EQ(op->progress(), 1.0f);
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesWhenItEnds) {
  r.startRoutine(r.parent(2));
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent begin@0", "child begin@0"}));
  // Parent and child each count as live while the parent waits.
  EXPECT_EQ(world.routines().liveCount(), 2u);
  frames(2);
  // The parent goes on in the very frame its child ends; handing control back costs no extra
  // frame.
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent begin@0", "child begin@0", "child end@2", "parent end@2"}));
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

// The one-frame minimum doesn't apply to awaiting a routine: a child that never suspends lets its
// parent continue inside startRoutine, all in frame 0.
TEST_F(RoutineTest, AwaitingANestedRoutineThatEndsAtOnceGoesOnAtOnce) {
  r.startRoutine(r.parent(0));
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent begin@0", "child begin@0", "child end@0", "parent end@0"}));
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ThreeLevelsOfNesting) {
  r.startRoutine(r.grandparent());
  frames(1);
  EXPECT_EQ(r.log.back(), "grandparent end@1");
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsJustThatOne) {
  const RoutineHandle a = r.startRoutine(r.loopForever());
  r.startRoutine(r.waitFrames(3));
  frames(1);
  r.stopRoutine(a);
  EXPECT_EQ(r.routineCount(), 1u);
  frames(3);
  // The stopped loop leaves its single tick from frame 1, while the other routine still ends on
  // time in frame 3.
  EXPECT_EQ(r.log, (std::vector<std::string>{"tick@1", "end@3"}));
  r.stopRoutine(a);  // already ended: nothing happens
  r.stopRoutine(RoutineHandle{});
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentEndsItsChild) {
  const RoutineHandle h = r.startRoutine(r.parent(5));
  r.stopRoutine(h);
  EXPECT_EQ(r.routineCount(), 0u);
  frames(6);
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent begin@0", "child begin@0"}));
  EXPECT_EQ(world.routines().liveCount(), 0u);
  // Checked after further frames because a stopped routine may stay queued until the scheduler
  // next reaches it, although it no longer counts as live.
  EXPECT_EQ(world.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryOne) {
  r.startRoutine(r.loopForever());
  r.startRoutine(r.parent(3));
  r.stopAllRoutines();
  EXPECT_EQ(world.routines().liveCount(), 0u);
  frames(4);
  // The loop logs nothing before its first wait, so these lines come from the parent and child
  // alone.
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent begin@0", "child begin@0"}));
}

TEST_F(RoutineTest, ExceptionInsideARoutineIsLoggedWithTheObjectName) {
  r.startRoutine(r.throwsAfterAFrame());
  // This one throws while startRoutine is still running, yet the exception must end up in the log
  // and not reach the test.
  r.startRoutine(r.throwsAtOnce());
  EXPECT_TRUE(capture->containsError("broke at once"));
  frames(2);
  EXPECT_TRUE(capture->containsError("routine broke"));
  // One line for each of the two failures, each naming the object that owns the routine.
  EXPECT_EQ(capture->count("Runner"), 2u);
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInAChildEndsTheChildAndTheParentGoesOn) {
  r.startRoutine(r.parentOfThrower());
  frames(1);
  EXPECT_TRUE(capture->containsError("routine broke"));
  EXPECT_EQ(r.log, (std::vector<std::string>{"parent goes on@1"}));
}

TEST_F(RoutineTest, ThrowingPredicateEndsTheRoutineWithAnErrorLine) {
  class Picky : public Behaviour {
   public:
    Routine run() {
      // The return type is spelled out because a body that only throws would be deduced as void.
      // The predicate isn't called until frame 1, so that is where it throws.
      co_await until([]() -> bool { throw std::runtime_error("predicate broke"); });
    }
  };
  auto& p = world.createObject("Picky").addComponent<Picky>();
  p.startRoutine(p.run());
  frames(1);
  EXPECT_TRUE(capture->containsError("predicate broke"));
  EXPECT_TRUE(capture->containsError("Picky"));
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, NaNSecondsIsAnErrorLineAndWaitsOneFrame) {
  // Comparisons with NaN are false, so a plain test for "enough time has passed" would never
  // succeed. The error is logged as the wait begins, and the routine then resumes after one frame.
  r.startRoutine(r.waitSeconds(std::nanf("")));
  EXPECT_TRUE(capture->containsError("NaN"));
  frames(1);
  EXPECT_EQ(r.log.back(), "end@1");
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyBeganWaiting) {
  class Ordered : public Behaviour {
   public:
    std::vector<int>* out = nullptr;
    Routine run(int id) {
      co_await nextFrame();
      out->push_back(id);
    }
  };
  std::vector<int> out;
  auto& o = world.createObject("o").addComponent<Ordered>();
  o.out = &out;
  for (int i = 0; i < 5; ++i) o.startRoutine(o.run(i));
  frames(1);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RoutineTest, RoutinesRunAfterEveryFrameCallsAndBeforeLateCalls) {
  class Phases : public Behaviour {
   public:
    std::vector<std::string> seen;
    void update() override { seen.push_back("update"); }
    void lateUpdate() override { seen.push_back("late"); }
    Routine run() {
      co_await nextFrame();
      seen.push_back("routine");
    }
  };
  auto& p = world.createObject("p").addComponent<Phases>();
  p.startRoutine(p.run());
  frames(1);
  // The routine began waiting before frame 1, so it is due in that frame and its place between the
  // two calls shows.
  EXPECT_EQ(p.seen, (std::vector<std::string>{"update", "routine", "late"}));
}

}  // namespace
