#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

class Probe : public Behaviour {
 public:
  std::string label;
  void awake() override { gTrace->push_back(label + ".awake"); }
  void onEnable() override { gTrace->push_back(label + ".onEnable"); }
  void start() override { gTrace->push_back(label + ".start"); }
  void update() override { gTrace->push_back(label + ".update"); }
  void onDisable() override { gTrace->push_back(label + ".onDisable"); }
  void onDestroy() override { gTrace->push_back(label + ".onDestroy"); }
};

class Waiter : public Behaviour {
 public:
  int ticks = 0;
  Routine tick(float interval) {
    while (true) {
      co_await seconds(interval);
      ++ticks;
    }
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  std::vector<std::string> trace;
  World world;  // destroyed before `trace`, so its last calls still have somewhere to go
};

TEST_F(LifecycleTest, CreatedEnabledThenFirstFrameBeforeUpdate) {
  auto& go = world.createObject("a");
  auto& p = go.addComponent<Probe>();
  p.label = "a";
  trace.clear();
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, BatchDeliversAllCreatedCallsBeforeAnyFirstFrame) {
  world.beginBatch();
  for (const char* n : {"x", "y"}) {
    auto& go = world.createObject(n);
    go.addComponent<Probe>().label = n;
  }
  EXPECT_TRUE(trace.empty());
  world.endBatch();
  world.step(1.0f / 60);
  EXPECT_EQ(trace, (std::vector<std::string>{"x.awake", "x.onEnable", "y.awake", "y.onEnable", "x.start",
                                             "y.start", "x.update", "y.update"}));
}

TEST_F(LifecycleTest, DeactivationEndsRoutinesButDisablingDoesNot) {
  auto& go = world.createObject("w");
  auto& w = go.addComponent<Waiter>();
  w.startRoutine(w.tick(0.1f));
  world.step(0.1f);
  EXPECT_EQ(w.ticks, 1);
  w.setEnabled(false);
  world.step(0.1f);
  EXPECT_EQ(w.ticks, 2);
  go.setActive(false);
  EXPECT_EQ(w.routineCount(), 0u);
  for (int i = 0; i < 5; ++i) world.step(0.1f);
  EXPECT_EQ(w.ticks, 2);
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameEmptiesRefs) {
  auto& go = world.createObject("d");
  auto& p = go.addComponent<Probe>();
  p.label = "d";
  Ref<Probe> ref(p);
  Ref<GameObject> objRef(go);
  world.destroy(go);
  EXPECT_TRUE(ref);
  world.step(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
}

}  // namespace
