// Activating and deactivating objects and enabling behaviours, and what that does to routines.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"
#include "tests/TestNames.h"

using namespace engine;
using coretest::kFrame;
using coretest::Trace;
using coretest::TraceProbe;

namespace {

// Counts along two separate paths, updates from the behaviour callback and ticks from a routine,
// so a test can tell which of them has stopped.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  int updates = 0;
  void update() override { ++updates; }
  // The wait comes before the count, so a tick means the routine was resumed. The loop has no
  // exit, so the routine ends only when something outside it ends it.
  Routine tickEveryFrame() {
    while (true) {
      co_await nextFrame();
      ++ticks;
    }
  }
};

class ActivationTest : public ::testing::Test, protected coretest::WorldWithLog {};

TEST_F(ActivationTest, DeactivatingDisablesTheObjectAndItsChildrenAndEndsTheirRoutines) {
  auto& root = world.createObject("root");
  auto& child = world.createObject("child", &root);
  auto& grandchild = world.createObject("grandchild", &child);
  root.addComponent<TraceProbe>(trace, "root");
  grandchild.addComponent<TraceProbe>(trace, "grandchild");
  auto& t = grandchild.addComponent<Ticker>();
  t.startRoutine(t.tickEveryFrame());
  world.step(kFrame);
  // One step after the start gives exactly one tick, which proves the routine was running before
  // the object is switched off.
  ASSERT_EQ(t.ticks, 1);
  // Drops the entries from creation and the first frame, so the next comparison holds just what
  // the deactivation caused.
  trace.clear();

  root.setActive(false);
  // The parent reports before its descendant. The object between them carries no probe and so
  // leaves no entry.
  EXPECT_EQ(trace, (Trace{"root.onDisable", "grandchild.onDisable"}));
  EXPECT_FALSE(grandchild.activeInTree());
  // The object's own flag is untouched by its parent. This is what lets it come back when the root
  // is activated again.
  EXPECT_TRUE(grandchild.activeLocally());
  EXPECT_EQ(t.routineCount(), 0u);
  EXPECT_FALSE(t.enabledInTree());
  const int updates = t.updates;
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.updates, updates);
  EXPECT_EQ(world.routines().liveCount(), 0u);

  // Routines do not come back with the object.
  root.setActive(true);
  // Callbacks return with the object, giving three more updates, while ticks stays at 1 because
  // the routine was ended and not paused.
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.updates, updates + 3);
}

TEST_F(ActivationTest, ChildDeactivatedOnItsOwnStaysInactiveWhenTheParentComesBack) {
  auto& root = world.createObject("root");
  auto& child = world.createObject("child", &root);
  child.addComponent<TraceProbe>(trace, "child");
  // Switching the child off before the root matters: the root's later changes then find it already
  // inactive and cause no callbacks on it.
  child.setActive(false);
  root.setActive(false);
  root.setActive(true);
  EXPECT_FALSE(child.activeInTree());
  // A second onEnable or onDisable here would mean that the root's changes had reached the child.
  EXPECT_EQ(trace, (Trace{"child.awake", "child.onEnable", "child.onDisable"}));
}

TEST_F(ActivationTest, DisablingOneBehaviourStopsItsCallbacksButNotItsRoutines) {
  auto& go = world.createObject("t");
  auto& t = go.addComponent<Ticker>();
  t.startRoutine(t.tickEveryFrame());
  world.step(kFrame);
  world.step(kFrame);
  t.setEnabled(false);
  // Snapshots taken after the disabling, so the four steps below are measured on their own:
  // updates must gain 0 and ticks must gain 4.
  const int updates = t.updates;
  const int ticks = t.ticks;
  for (int i = 0; i < 4; ++i) world.step(kFrame);
  EXPECT_EQ(t.updates, updates);
  EXPECT_EQ(t.ticks, ticks + 4);
  EXPECT_EQ(t.routineCount(), 1u);
}

TEST_F(ActivationTest, RoutineOnDisabledBehaviourOfActiveObjectMayStart) {
  auto& t = world.createObject("t").addComponent<Ticker>();
  t.setEnabled(false);
  // The returned handle tests as true when the routine was accepted. Only the object's activity
  // decides that, not the behaviour's enabled flag.
  EXPECT_TRUE(t.startRoutine(t.tickEveryFrame()));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(t.ticks, 2);
}

TEST_F(ActivationTest, StartingARoutineOnAnInactiveObjectIsAnErrorLine) {
  auto& parent = world.createObject("Holder");
  auto& t = world.createObject("Sleeper", &parent).addComponent<Ticker>();
  // The sleeper is inactive through its parent alone, so the refusal has to look at the state in
  // the tree and not just at the object's own flag.
  parent.setActive(false);
  const RoutineHandle h = t.startRoutine(t.tickEveryFrame());
  EXPECT_FALSE(h);
  // The error names the object that owns the behaviour, not the parent that was switched off.
  EXPECT_TRUE(log->containsError("Sleeper"));
  EXPECT_EQ(world.routines().liveCount(), 0u);
  // A refused start is not kept for later: activating the parent and stepping three frames still
  // leaves ticks at 0.
  parent.setActive(true);
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  EXPECT_EQ(t.ticks, 0);
}

// Lives in the test and not in the component, so the results can still be read after the component
// has been destroyed.
struct HarmOutcome {
  bool afterHarm = false;
  bool resumedLater = false;
};

class SelfHarm : public Behaviour {
 public:
  enum class Kind { Deactivate, Destroy, DestroyImmediate };
  SelfHarm(Kind kind, HarmOutcome& outcome) : kind_(kind), outcome_(outcome) {}
  Routine run() {
    // This wait moves the harm into a later resume, so it happens while the world is stepping its
    // routines and not during startRoutine.
    co_await nextFrame();
    switch (kind_) {
      case Kind::Deactivate: gameObject().setActive(false); break;
      case Kind::Destroy: world().destroy(gameObject()); break;
      // The lines after the switch still use members of this component, so its storage has to
      // outlast the current run of the routine, even for an immediate destroy.
      case Kind::DestroyImmediate: world().destroyImmediate(gameObject()); break;
    }
    outcome_.afterHarm = true;  // the routine itself goes on to its next wait
    co_await nextFrame();
    outcome_.resumedLater = true;
  }

 private:
  Kind kind_;
  HarmOutcome& outcome_;
};

class SelfHarmTest : public ::testing::TestWithParam<SelfHarm::Kind>, protected coretest::WorldWithLog {};

TEST_P(SelfHarmTest, RoutineThatDeactivatesOrDestroysItsOwnObjectEndsQuietly) {
  HarmOutcome outcome;
  auto& go = world.createObject("harm");
  Ref<GameObject> ref(go);
  auto& h = go.addComponent<SelfHarm>(GetParam(), outcome);
  Ref<SelfHarm> behaviour(h);
  h.startRoutine(h.run());
  // Five steps leave ample room for a second resume. Had the routine survived the harm,
  // resumedLater would be true by then.
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_TRUE(outcome.afterHarm);
  EXPECT_FALSE(outcome.resumedLater);
  EXPECT_EQ(world.routines().liveCount(), 0u);
  // Checked besides the live count, so that an ended routine leaves no entry behind among the
  // waiting ones.
  EXPECT_EQ(world.routines().waitingCount(), 0u);
  // Deactivation keeps the component, so its own count can be read. Both kinds of destruction must
  // instead leave the two references empty.
  if (GetParam() == SelfHarm::Kind::Deactivate) {
    ASSERT_TRUE(behaviour);
    EXPECT_EQ(behaviour->routineCount(), 0u);
  } else {
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviour);
  }
}

// The name generator uses the enum value as an index into its array, so the names must stay in the
// order in which Kind declares them.
INSTANTIATE_TEST_SUITE_P(EveryWay, SelfHarmTest,
                         ::testing::Values(SelfHarm::Kind::Deactivate, SelfHarm::Kind::Destroy,
                                           SelfHarm::Kind::DestroyImmediate),
    ([](const auto& info) { const char* const names[] = {"Deactivate", "Destroy", "DestroyImmediate"}; return std::string(names[static_cast<int>(info.param)]); }));

TEST_F(ActivationTest, DestroyingAnObjectEndsItsRoutines) {
  auto& go = world.createObject("t");
  auto& t = go.addComponent<Ticker>();
  t.startRoutine(t.tickEveryFrame());
  world.step(kFrame);
  // The destroy is only queued here. The next step carries it out, and the count is read after
  // that.
  world.destroy(go);
  world.step(kFrame);
  EXPECT_EQ(world.routines().liveCount(), 0u);
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDeactivates) {
  auto& off = world.createObject("off");
  off.setActive(false);
  auto& go = world.createObject("moving");
  go.addComponent<TraceProbe>(trace, "moving");
  trace.clear();
  // Moving under an inactive parent has the same effect as switching a parent off: onDisable runs
  // at once, without a step.
  go.transform().setParent(&off.transform());
  EXPECT_FALSE(go.activeInTree());
  EXPECT_EQ(trace, (Trace{"moving.onDisable"}));
  // A null parent makes the object a root again. Its own flag was on all along, so it becomes
  // active and gets onEnable.
  go.transform().setParent(nullptr);
  EXPECT_TRUE(go.activeInTree());
  EXPECT_EQ(trace, (Trace{"moving.onDisable", "moving.onEnable"}));
}

TEST_F(ActivationTest, SetActiveToTheSameValueDoesNothing) {
  auto& go = world.createObject("same");
  go.addComponent<TraceProbe>(trace, "same");
  trace.clear();
  go.setActive(true);
  EXPECT_TRUE(trace.empty());
}

}  // namespace
