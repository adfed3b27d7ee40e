// What the engine core adds on top of the work it dispatches, measured side by side:
//   every-frame calls of 10,000 behaviours through World::step vs a bare loop of virtual calls;
//   10,000 routines waiting on seconds() vs bare resumes of coroutines that suspend in a loop.
// The ratios are printed at the end of a run that measured both halves of a pair.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

constexpr int kCount = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

class Mover : public engine::Behaviour {
 public:
  float travelled = 0.0f;
  void update() override { travelled += 0.5f; }
};

void makeMovers(engine::World& world, std::vector<engine::Behaviour*>& out) {
  for (int i = 0; i < kCount; ++i) out.push_back(&world.createObject("mover").addComponent<Mover>());
}

void BM_UpdateThroughWorldStep(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Behaviour*> movers;
  makeMovers(world, movers);
  world.step(kFrame);  // first-frame calls out of the way
  for (auto _ : state) world.step(kFrame);
  benchmark::DoNotOptimize(static_cast<Mover*>(movers.back())->travelled);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateThroughWorldStep);

void BM_UpdateRawVirtualLoop(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Behaviour*> movers;
  makeMovers(world, movers);
  world.step(kFrame);
  for (auto _ : state) {
    for (engine::Behaviour* b : movers) b->update();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(static_cast<Mover*>(movers.back())->travelled);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateRawVirtualLoop);

class Waiter : public engine::Behaviour {
 public:
  int wakes = 0;
  engine::Routine waitForever() {
    while (true) {
      co_await engine::seconds(0.0f);
      ++wakes;
    }
  }
};

void BM_RoutinesThroughWorldStep(benchmark::State& state) {
  engine::World world;
  auto& owner = world.createObject("owner").addComponent<Waiter>();
  for (int i = 0; i < kCount; ++i) owner.startRoutine(owner.waitForever());
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  benchmark::DoNotOptimize(owner.wakes);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutinesThroughWorldStep);

// The least a coroutine resume can cost: no scheduler, no waits, just suspend and resume.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareTask bareLoop(int& wakes) {
  while (true) {
    co_await std::suspend_always{};
    ++wakes;
  }
}

void BM_RoutinesRawResumes(benchmark::State& state) {
  int wakes = 0;
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < kCount; ++i) handles.push_back(bareLoop(wakes).handle);
  for (auto h : handles) h.resume();
  for (auto _ : state) {
    for (auto h : handles) h.resume();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(wakes);
  for (auto h : handles) h.destroy();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutinesRawResumes);

// Both halves of a pair, alternated within each iteration, so that a busy machine slows both
// alike; the ratio of their summed times is the "ratio" counter.
template <class Engine, class Raw>
void runPair(benchmark::State& state, Engine&& engineSide, Raw&& rawSide) {
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{};
  Clock::duration rawTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engineSide();
    const auto t1 = Clock::now();
    rawSide();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    engineTime += t1 - t0;
    rawTime += t2 - t1;
  }
  state.counters["ratio"] = rawTime.count() > 0 ? static_cast<double>(engineTime.count()) / rawTime.count() : 0.0;
}

void BM_UpdatePair(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Behaviour*> movers;
  makeMovers(world, movers);
  world.step(kFrame);
  runPair(state, [&] { world.step(kFrame); }, [&] {
    for (engine::Behaviour* b : movers) b->update();
  });
}
BENCHMARK(BM_UpdatePair);

void BM_RoutinesPair(benchmark::State& state) {
  engine::World world;
  auto& owner = world.createObject("owner").addComponent<Waiter>();
  for (int i = 0; i < kCount; ++i) owner.startRoutine(owner.waitForever());
  int wakes = 0;
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < kCount; ++i) handles.push_back(bareLoop(wakes).handle);
  for (auto h : handles) h.resume();
  world.step(kFrame);
  runPair(state, [&] { world.step(kFrame); }, [&] {
    for (auto h : handles) h.resume();
  });
  benchmark::DoNotOptimize(wakes);
  for (auto h : handles) h.destroy();
}
BENCHMARK(BM_RoutinesPair);

// Keeps each benchmark's time per iteration so that the pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nsPerIteration;
  std::map<std::string, double> pairRatio;
  void ReportRuns(const std::vector<Run>& runs) override {
    // One figure per benchmark: the mean when repetitions were asked for, else the single run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!mean && !single) continue;
      nsPerIteration[name] = run.GetAdjustedRealTime();
      if (auto it = run.counters.find("ratio"); it != run.counters.end()) pairRatio[name] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The alternated pair when it ran, else the two separate benchmarks.
  void printRatio(const char* what, const std::string& pair, const std::string& engine, const std::string& raw,
                  double goal) const {
    double ratio = 0.0;
    if (auto p = pairRatio.find(pair); p != pairRatio.end()) {
      ratio = p->second;
    } else {
      auto e = nsPerIteration.find(engine);
      auto r = nsPerIteration.find(raw);
      if (e == nsPerIteration.end() || r == nsPerIteration.end() || r->second <= 0.0) return;
      ratio = e->second / r->second;
    }
    std::printf("%-44s %6.2fx  (goal <= %.1fx: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.printRatio("every-frame dispatch, World::step / raw loop", "BM_UpdatePair", "BM_UpdateThroughWorldStep",
                      "BM_UpdateRawVirtualLoop", 1.3);
  reporter.printRatio("routines, World::step / bare resumes", "BM_RoutinesPair", "BM_RoutinesThroughWorldStep",
                      "BM_RoutinesRawResumes", 2.0);
  benchmark::Shutdown();
  return 0;
}
