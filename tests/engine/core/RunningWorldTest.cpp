// Which world is "running" (the one whose frame or callback is on this thread), and the state a
// world keeps for the layers above it (World::local).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using engine::World;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes the running world at each of its callbacks.
class RunningProbe : public engine::Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  World* expected = nullptr;
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* what) {
    if (seen) seen->push_back(std::string(what) + (World::running() == expected ? " mine" : " other"));
  }
};

struct Counter {
  int value = 0;
};

// Reads its world's Counter when destroyed, to show the value outlives the objects.
class CounterReader : public engine::Behaviour {
 public:
  int* out = nullptr;
  void onDestroy() override {
    if (out) *out = world().local<Counter>().value;
  }
};

TEST(RunningWorld, NoneWithoutAWorldAndTheOnlyOneOutsideAFrame) {
  EXPECT_EQ(World::running(), nullptr);
  {
    World world;
    EXPECT_EQ(World::running(), &world);
  }
  EXPECT_EQ(World::running(), nullptr);
}

TEST(RunningWorld, TwoWorldsOutsideAFrameHaveNoneRunningUntilOneIsNamed) {
  World a;
  auto b = std::make_unique<World>();
  EXPECT_EQ(World::running(), nullptr);
  {
    World::Running inA(a);
    EXPECT_EQ(World::running(), &a);
    {
      World::Running inB(*b);
      EXPECT_EQ(World::running(), b.get());
    }
    EXPECT_EQ(World::running(), &a) << "the outer world comes back";
  }
  EXPECT_EQ(World::running(), nullptr);
  b.reset();
  EXPECT_EQ(World::running(), &a) << "the one left is the running one again";
}

TEST(RunningWorld, EachWorldRunsItsOwnCallbacks) {
  // The notes outlive the worlds: b's probe still writes its destroyed call when b goes.
  std::vector<std::string> seenA, seenB;
  World a;
  World b;
  {
    auto& probe = a.createObject("probeA").addComponent<RunningProbe>();
    probe.expected = &a;
    probe.seen = &seenA;
  }
  {
    // Its created call comes at the end of the batch, with two worlds alive and no frame running.
    b.beginBatch();
    auto& probe = b.createObject("probeB").addComponent<RunningProbe>();
    probe.expected = &b;
    probe.seen = &seenB;
    b.endBatch();
  }
  a.step(kFrame);
  b.step(kFrame);
  a.step(kFrame);
  a.destroy(*a.find("probeA"));
  a.step(kFrame);
  EXPECT_EQ(seenA, (std::vector<std::string>{"start mine", "update mine", "update mine", "update mine", "onDestroy mine"}));
  EXPECT_EQ(seenB, (std::vector<std::string>{"awake mine", "start mine", "update mine"}));
  EXPECT_EQ(World::running(), nullptr) << "a frame restores what ran before it";
}

TEST(RunningWorld, AWorldsTeardownRunsAsThatWorld) {
  World other;
  std::vector<std::string> seen;
  auto world = std::make_unique<World>();
  auto& probe = world->createObject("probe").addComponent<RunningProbe>();
  probe.expected = world.get();
  probe.seen = &seen;
  seen.clear();
  world.reset();
  EXPECT_EQ(seen, (std::vector<std::string>{"onDestroy mine"}));
}

TEST(WorldLocals, EachWorldHasItsOwnValueMadeFresh) {
  World a;
  World b;
  EXPECT_EQ(a.local<Counter>().value, 0);
  a.local<Counter>().value = 5;
  EXPECT_EQ(a.local<Counter>().value, 5);
  EXPECT_EQ(b.local<Counter>().value, 0);
  EXPECT_EQ(&a.local<Counter>(), &a.local<Counter>()) << "one value per world, not one per call";
  auto fresh = std::make_unique<World>();
  EXPECT_EQ(fresh->local<Counter>().value, 0) << "a new world does not inherit an older one's";
}

TEST(WorldLocals, TheValueOutlivesTheWorldsObjects) {
  int read = -1;
  {
    World world;
    world.local<Counter>().value = 3;
    world.createObject("reader").addComponent<CounterReader>().out = &read;
  }
  EXPECT_EQ(read, 3);
}

}  // namespace
