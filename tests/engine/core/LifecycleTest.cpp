// The order of a behaviour's lifecycle calls, and which calls an activation or a batch triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"

using namespace engine;
using coretest::kFrame;
using coretest::Trace;
using coretest::TraceProbe;

namespace {

// The trace comes from the base, where it is declared before the world, so probes can still write
// to it while the world is torn down.
class LifecycleTest : public ::testing::Test, protected coretest::WorldWithLog {
 protected:
  // Leaves physics-step tracing off, so the expected traces do not depend on how many physics
  // steps a frame brings.
  TraceProbe& probe(GameObject& go, const std::string& label) { return go.addComponent<TraceProbe>(trace, label); }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnce) {
  auto& go = world.createObject("a");
  probe(go, "a");
  EXPECT_EQ(trace, (Trace{"a.awake", "a.onEnable"}));
}

// Two frames are stepped so that the trace also shows the first-frame call is not repeated.
TEST_F(LifecycleTest, FirstFrameCallComesJustBeforeTheFirstEveryFrameCall) {
  auto& go = world.createObject("a");
  probe(go, "a");
  trace.clear();
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, WholeBatchFollowsTheDocumentedOrder) {
  world.beginBatch();
  // The last argument turns physics-step tracing on, which is usable here because the step below
  // has a chosen length.
  for (const char* n : {"x", "y", "z"}) world.createObject(n).addComponent<TraceProbe>(trace, n, true);
  EXPECT_TRUE(trace.empty()) << "created calls wait for the end of the batch";
  world.endBatch();
  EXPECT_EQ(trace, (Trace{"x.awake", "x.onEnable", "y.awake", "y.onEnable", "z.awake", "z.onEnable"}));
  trace.clear();

  world.step(Time::kFixedDeltaTime);  // exactly one physics step is due
  // Each kind of call goes to all three objects, in order of creation, before the next kind
  // begins.
  EXPECT_EQ(trace, (Trace{"x.start", "y.start", "z.start", "x.fixedUpdate", "y.fixedUpdate", "z.fixedUpdate",
                          "x.update", "y.update", "z.update", "x.lateUpdate", "y.lateUpdate", "z.lateUpdate"}));
  trace.clear();

  // The destroy is queued: y still gets its update and lateUpdate in the coming frame, and is
  // disabled and destroyed after them.
  world.destroy(*world.find("y"));
  world.step(kFrame);  // no physics step: the accumulator holds less than a step
  EXPECT_EQ(trace, (Trace{"x.update", "y.update", "z.update", "x.lateUpdate", "y.lateUpdate", "z.lateUpdate",
                          "y.onDisable", "y.onDestroy"}));
}

// A behaviour that, when created, reads a field another object's behaviour got in the same batch.
class Reader : public Behaviour {
 public:
  Ref<GameObject> other;
  std::string seen;
  // A call made while the component was being added would find the reference unset and leave
  // "nothing".
  void awake() override { seen = other ? other->getComponent<TraceProbe>()->label() : "nothing"; }
};

TEST_F(LifecycleTest, BatchSetsEveryFieldBeforeAnyCreatedCall) {
  world.beginBatch();
  // The reader is created before its target, so its created call comes first as well; it can see
  // the target's label only if the calls wait for endBatch.
  auto& reader = world.createObject("reader").addComponent<Reader>();
  auto& target = world.createObject("target");
  reader.other = Ref<GameObject>(target);
  probe(target, "target");
  world.endBatch();
  EXPECT_EQ(reader.seen, "target");
}

TEST_F(LifecycleTest, NestedBatchesDeliverWhenTheOutermostCloses) {
  world.beginBatch();
  world.beginBatch();
  probe(world.createObject("a"), "a");
  world.endBatch();
  EXPECT_TRUE(trace.empty());
  world.endBatch();
  EXPECT_EQ(trace, (Trace{"a.awake", "a.onEnable"}));
}

// Disabled inside the batch, the probe gets neither onEnable nor onDisable. Without a batch it
// would be enabled at once and then disabled, as in the test of a behaviour disabled before its
// first frame.
TEST_F(LifecycleTest, DisabledBehaviourOnActiveObjectIsCreatedButNotEnabled) {
  world.beginBatch();
  auto& go = world.createObject("d");
  auto& p = probe(go, "d");
  p.setEnabled(false);
  world.endBatch();
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"d.awake"}));

  trace.clear();
  p.setEnabled(true);
  world.step(kFrame);
  // The first-frame call was held back, not lost: it comes in the first frame after enabling.
  EXPECT_EQ(trace, (Trace{"d.onEnable", "d.start", "d.update", "d.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  world.beginBatch();
  auto& parent = world.createObject("parent");
  auto& child = world.createObject("child", &parent);
  probe(parent, "parent");
  probe(child, "child");
  parent.setActive(false);
  world.endBatch();
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(trace.empty());
  // The child's own flag stays true while its parent's flag makes it inactive in the tree. That is
  // why activating the parent alone is enough to create both, parent first.
  EXPECT_FALSE(child.activeInTree());
  EXPECT_TRUE(child.activeLocally());

  parent.setActive(true);
  EXPECT_EQ(trace, (Trace{"parent.awake", "parent.onEnable", "child.awake", "child.onEnable"}));
  trace.clear();
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"parent.start", "child.start", "parent.update", "child.update", "parent.lateUpdate",
                          "child.lateUpdate"}));
}

// Only the enable and disable calls repeat; awake and start belong to the behaviour's whole life.
TEST_F(LifecycleTest, ReactivationEnablesAgainWithoutSecondCreatedOrFirstFrameCall) {
  auto& go = world.createObject("r");
  probe(go, "r");
  world.step(kFrame);
  trace.clear();
  go.setActive(false);
  go.setActive(true);
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"r.onDisable", "r.onEnable", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameGetsNoFirstFrameCallUntilEnabled) {
  auto& go = world.createObject("e");
  auto& p = probe(go, "e");
  p.setEnabled(false);
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"e.awake", "e.onEnable", "e.onDisable"}));
  trace.clear();
  p.setEnabled(true);
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"e.onEnable", "e.start", "e.update", "e.lateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringAFrameStartsOnTheNextFrame) {
  class Spawner : public Behaviour {
   public:
    // Set after the component is added, which is early enough because it is first read in update.
    Trace* trace = nullptr;
    // Limits the spawning to one frame, so the second step shows the late object's calls alone.
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      world().createObject("late").addComponent<TraceProbe>(*trace, "late");
    }
  };
  auto& spawner = world.createObject("spawner").addComponent<Spawner>();
  spawner.trace = &trace;
  world.step(kFrame);
  // The new behaviour is created and enabled inside the running frame but gets no lateUpdate
  // there, although that phase was still to come.
  EXPECT_EQ(trace, (Trace{"late.awake", "late.onEnable"}));
  trace.clear();
  world.step(kFrame);
  EXPECT_EQ(trace, (Trace{"late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverriddenEveryFrameCallsAreDispatched) {
  class Quiet : public Behaviour {};
  world.createObject("q").addComponent<Quiet>();
  probe(world.createObject("p"), "p");
  world.step(kFrame);
  // Two behaviours exist, but Quiet overrides nothing, so the probe alone is on the update list.
  EXPECT_EQ(world.updateListSize(), 1u);
}

TEST_F(LifecycleTest, WorldTeardownDisablesAndDestroysWhatIsLeft) {
  // Made before the inner world and kept outside its scope, so the calls made by that world's
  // destructor can still be read afterwards.
  auto trace2 = std::make_unique<Trace>();
  {
    World local;
    local.createObject("t").addComponent<TraceProbe>(*trace2, "t");
    local.step(kFrame);
    trace2->clear();
  }
  EXPECT_EQ(*trace2, (Trace{"t.onDisable", "t.onDestroy"}));
}

}  // namespace
