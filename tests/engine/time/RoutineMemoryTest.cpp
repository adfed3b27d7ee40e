// A routine that starts a fresh run of itself every second, for an hour of game time, must not
// grow: the scheduler's counts and the number of live heap blocks stay flat after warm-up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/World.h"

// Counts the heap blocks alive in this test program.
namespace {
std::atomic<long long> gLiveBlocks{0};
}

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  if (!p) return;
  gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

using namespace engine;

namespace {

class Clock : public Behaviour {
 public:
  int runs = 0;
  std::string text;
  // Shows the time, waits a second of game time, then hands over to a fresh run of itself.
  Routine showTime() {
    ++runs;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", runs / 3600 % 24, runs / 60 % 60, runs % 60);
    text = buffer;
    co_await seconds(1.0f);
    startRoutine(showTime());
  }
  Routine blink() {
    co_await seconds(0.5f);
  }
  // A routine that keeps awaiting short nested routines.
  Routine blinker() {
    while (true) co_await blink();
  }
};

struct Sample {
  long long blocks;
  std::size_t live;
  std::size_t waiting;
};

TEST(RoutineMemory, SelfRestartingClockStaysFlatForAnHourOfGameTime) {
  World world;
  auto& clock = world.createObject("clock").addComponent<Clock>();
  clock.startRoutine(clock.showTime());
  clock.startRoutine(clock.blinker());
  const float frame = 1.0f / 60.0f;
  const int framesPerMinute = 60 * 60;
  for (int i = 0; i < framesPerMinute; ++i) world.step(frame);  // warm-up: vectors reach their size

  const Sample first{gLiveBlocks.load(), world.routines().liveCount(), world.routines().waitingCount()};
  EXPECT_EQ(first.live, 3u);  // the clock, the blinker and the blink it awaits
  EXPECT_EQ(first.waiting, 2u);
  for (int minute = 1; minute < 60; ++minute) {
    for (int i = 0; i < framesPerMinute; ++i) world.step(frame);
    EXPECT_EQ(world.routines().liveCount(), first.live) << "minute " << minute;
    EXPECT_EQ(world.routines().waitingCount(), first.waiting) << "minute " << minute;
    EXPECT_EQ(gLiveBlocks.load(), first.blocks) << "minute " << minute;
  }
  EXPECT_NEAR(clock.runs, 3600, 2);
  EXPECT_EQ(clock.routineCount(), 3u);
}

TEST(RoutineMemory, EndedRoutinesGiveTheirMemoryBack) {
  World world;
  auto& clock = world.createObject("clock").addComponent<Clock>();
  long long before = 0;
  for (int round = 0; round < 2; ++round) {  // the first round lets the scheduler's queues grow
    before = gLiveBlocks.load();
    for (int i = 0; i < 100; ++i) clock.startRoutine(clock.blinker());
    world.step(1.0f / 60);
    EXPECT_GT(gLiveBlocks.load(), before + 100) << "each blinker and its blink hold a frame";
    clock.gameObject().setActive(false);
    EXPECT_EQ(world.routines().liveCount(), 0u);
    world.step(1.0f / 60);  // stopped routines are freed when next reached
    clock.gameObject().setActive(true);
  }
  EXPECT_EQ(gLiveBlocks.load(), before);
}

}  // namespace
