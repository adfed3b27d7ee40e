// A day of the game as the player gets it: the authored GamePlay scene, headless, fixed 1/60 s
// frames, for days 1 to 10. Each day runs three ways side by side:
//   driver    the autoplay driver plays the day until its results panel (the whole day);
//   game      the same number of frames with nobody at the controls (the game's own cost);
// and both with no walkers, the authored walkers, and ten times the authored walkers (nine more
// copies of the scene's pedestrians, each copy starting at another corner of its loop).
// Reported per run: game seconds per wall second, the frame's CPU time (median and 99th
// percentile, driver included), and heap allocations after the first game second: per frame,
// and the share of frames that allocate at all (a steady frame allocates nothing; a frame in
// which something happens, a panel opening or a button pressed, may).
// A table of every run is printed at the end.
//
// `--benchmark_min_time` below 1 (scripts/test passes 0.01) plays days 1 and 2 for ten game
// seconds each, so the program is exercised on every test run without costing it; without the
// flag, or with a longer time, every day is played in full. `--trace-allocations[=N]` also
// prints the N call stacks that allocate most often in the measured frames (HeapCount.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "bench/HeapCount.h"
#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameState.h"
#include "kit/controller/AiController.h"


namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

bool gBrief = false;
// --trace-allocations[=N]: where the measured frames' allocations come from (the N most
// frequent call stacks, 20 by default), printed after the table.
int gTraceTop = 0;

const nlohmann::json* findNamed(const nlohmann::json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const auto* found = findNamed(o["children"], name)) return found;
  }
  return nullptr;
}

// The authored walkers: the object named "Pedestrians" in the scene file or in one of the
// prefabs it is built from (its loops' ids are local to it).
std::optional<nlohmann::json> authoredWalkers(const std::filesystem::path& assets) {
  std::vector<std::filesystem::path> files = {assets / "scenes" / "GamePlay.json"};
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "prefabs", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin() + 1, files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) continue;
    // A scene lists its objects; a prefab has one root.
    const nlohmann::json objects = doc.contains("objects") ? doc["objects"]
                                   : doc.contains("root")  ? nlohmann::json::array({doc["root"]})
                                                           : nlohmann::json::array();
    if (const auto* found = findNamed(objects, "Pedestrians")) return *found;
  }
  return std::nullopt;
}

// Nine more copies of the authored walkers (the walkers and their loops), copy k starting k
// corners further along its loop, so the crowd spreads out instead of standing in one place.
// Each copy is a file of its own: the ids of its loops are local to it.
std::vector<std::string> extraWalkers(const std::filesystem::path& assets, int copies) {
  const std::optional<nlohmann::json> found = authoredWalkers(assets);
  if (!found) return {};
  const nlohmann::json* walkers = &*found;
  std::vector<std::string> files;
  std::map<std::string, nlohmann::json> points;
  for (const auto& c : (*walkers)["children"])
    if (c.contains("id")) points[c["id"].get<std::string>()] = c.value("position", nlohmann::json::array({0, 0, 0}));
  for (int k = 1; k <= copies; ++k) {
    nlohmann::json copy = *walkers;
    int walker = 0;
    for (auto& c : copy["children"]) {
      if (!c.contains("components")) continue;
      for (auto& component : c["components"]) {
        if (component.value("type", "") != "AiController") continue;
        auto& route = component["fields"]["waypoints"];
        if (!route.is_array() || route.size() < 2) continue;
        std::rotate(route.begin(), route.begin() + (k % static_cast<int>(route.size())), route.end());
        // Somewhere along the side it walks first, a different place for each walker and copy.
        const nlohmann::json& from = points[route.back().get<std::string>()];
        const nlohmann::json& to = points[route.front().get<std::string>()];
        if (!from.is_array() || from.size() != 3 || !to.is_array() || to.size() != 3) continue;
        const double t = std::fmod(0.1 * k + 0.37 * walker++, 1.0);
        nlohmann::json at = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) at.push_back(from[i].get<double>() + t * (to[i].get<double>() - from[i].get<double>()));
        c["position"] = at;
      }
    }
    files.push_back(nlohmann::json{{"objects", nlohmann::json::array({copy})}}.dump());
  }
  return files;
}

struct Run {
  int day = 0;
  bool driver = false;
  int walkers = 1;  // 0, 1 or 10 times the authored walkers
};

struct Figures {
  bool ok = false;
  bool won = false;
  int frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double medianUs = 0.0;
  double p99Us = 0.0;
  double allocationsPerFrame = 0.0;
  int allocatingFrames = 0;  // measured frames with at least one allocation
  int measuredFrames = 0;    // after the first game second
  int walkers = 0;
  std::string note;
};

// Frames each day took under the driver, so the driverless run plays as many.
std::map<int, int> gDriverFrames;
std::map<std::string, Figures> gResults;

std::string key(const Run& r) {
  return "day " + std::to_string(r.day) + (r.driver ? " driver" : " game") + " x" + std::to_string(r.walkers);
}

class ErrorCount : public engine::LogSink {
 public:
  int errors = 0;
  std::string first;
  void write(engine::LogLevel level, std::string_view line) override {
    if (level != engine::LogLevel::Error) return;
    if (errors++ == 0) first = std::string(line);
  }
};

Figures play(const Run& run) {
  Figures f;
  // Each run starts like a new game: a new world's game state is fresh.
  auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  auto errors = std::make_shared<ErrorCount>();
  world->log().addSink(errors);
  game::GameState::of(*world).levelNo = run.day;
  if (!world->system<engine::SceneManager>()->loadSceneNow("GamePlay")) {
    f.note = "GamePlay did not load: " + errors->first;
    return f;
  }
  engine::GameObject* walkers = nullptr;
  for (engine::GameObject* o : world->objects())
    if (o->name() == "Pedestrians") walkers = o;
  if (walkers == nullptr) {
    f.note = "the scene has no Pedestrians";
    return f;
  }
  if (run.walkers == 0) walkers->setActive(false);
  if (run.walkers > 1) {
    const auto files = extraWalkers(CITYDAYS_ASSET_DIR, run.walkers - 1);
    engine::SceneLoader loader(*world);
    for (const std::string& text : files) {
      auto file = loader.parse(text, "more-walkers.json");
      if (!file || !loader.instantiate(*file, *world->activeScene())) {
        f.note = "the extra walkers did not load: " + errors->first;
        return f;
      }
      // Where the authored ones are: under the same parent, with the same local pose.
      for (engine::GameObject* root : loader.roots())
        root->transform().setParent(walkers->transform().parent(), false);
    }
    if (files.empty()) {
      f.note = "the scene file has no Pedestrians to copy";
      return f;
    }
  }
  for (kit::AiController* ai : world->findObjectsOfType<kit::AiController>())
    for (engine::Transform* t = &ai->transform(); t; t = t->parent())
      if (t->gameObject().name() == "Pedestrians") {
        ++f.walkers;
        break;
      }

  std::optional<app::Autoplay> driver;
  if (run.driver) driver.emplace(run.day);
  int frameLimit = 0;
  if (gBrief) frameLimit = 10 * kFramesPerSecond;
  else if (!run.driver) frameLimit = gDriverFrames.count(run.day) ? gDriverFrames[run.day] : 100 * kFramesPerSecond;
  else frameLimit = static_cast<int>((driver->timeBudget() + 5.0) * kFramesPerSecond);

  std::vector<double> frameUs;
  frameUs.reserve(static_cast<std::size_t>(frameLimit));
  long long allocations = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frameLimit; ++frame) {
    const bool measured = frame >= kFramesPerSecond;
    if (measured && gTraceTop > 0) heapcount::setTracing(true);
    const long long before = heapcount::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    if (driver) {
      driver->beforeFrame(*world);
      if (driver->finished()) {
        f.won = driver->exitCode() == 0;
        if (!f.won) f.note = driver->message();
        break;
      }
    }
    world->step(kFrame);
    const auto t1 = std::chrono::steady_clock::now();
    const long long after = heapcount::allocations();
    if (gTraceTop > 0) heapcount::setTracing(false);
    ++f.frames;
    if (measured) {
      frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      allocations += after - before;
      if (after != before) ++f.allocatingFrames;
    }
  }
  if (gTraceTop > 0) heapcount::setTracing(false);  // the driver's last frame ends the loop early
  f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  f.gameSeconds = f.frames * static_cast<double>(kFrame);
  if (!frameUs.empty()) {
    std::sort(frameUs.begin(), frameUs.end());
    f.medianUs = frameUs[frameUs.size() / 2];
    f.p99Us = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
    f.allocationsPerFrame = static_cast<double>(allocations) / static_cast<double>(frameUs.size());
    f.measuredFrames = static_cast<int>(frameUs.size());
  }
  if (run.driver && !gBrief && !driver->finished()) f.note = "the driver never finished";
  if (f.note.empty() && errors->errors > 0) f.note = std::to_string(errors->errors) + " error lines, first: " + errors->first;
  f.ok = true;
  return f;
}

bool gFailed = false;

void BM_Day(benchmark::State& state, Run run) {
  Figures f;
  for (auto _ : state) f = play(run);
  if (!f.ok) {
    gFailed = true;
    state.SkipWithError(f.note.c_str());
    return;
  }
  if (run.driver && run.walkers == 1) gDriverFrames[run.day] = f.frames;
  gResults[key(run)] = f;
  state.counters["speed_x"] = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
  state.counters["frame_median_us"] = f.medianUs;
  state.counters["frame_p99_us"] = f.p99Us;
  state.counters["allocs_per_frame"] = f.allocationsPerFrame;
  state.counters["allocating_frames"] = f.allocatingFrames;
  state.counters["walkers"] = f.walkers;
  if (run.driver) state.counters["won"] = f.won ? 1 : 0;
  if (!f.note.empty()) state.SetLabel(f.note);
}

void printTable(const std::vector<Run>& runs) {
  std::printf("\n%-6s %-7s %7s %8s %9s %9s %9s %9s %9s %s\n", "day", "run", "walkers", "game s", "speed x",
              "median us", "p99 us", "allocs/f", "alloc f %", "");
  std::map<std::string, std::vector<double>> speeds;
  for (const Run& r : runs) {
    auto it = gResults.find(key(r));
    if (it == gResults.end()) continue;
    const Figures& f = it->second;
    const double speed = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
    speeds[std::string(r.driver ? "driver" : "game") + " x" + std::to_string(r.walkers)].push_back(speed);
    const double allocating = f.measuredFrames > 0 ? 100.0 * f.allocatingFrames / f.measuredFrames : 0.0;
    std::printf("%-6d %-7s %7d %8.1f %9.0f %9.1f %9.1f %9.2f %9.1f %s%s\n", r.day, r.driver ? "driver" : "game",
                f.walkers, f.gameSeconds, speed, f.medianUs, f.p99Us, f.allocationsPerFrame, allocating,
                r.driver ? (f.won ? "won " : "not won ") : "", f.note.c_str());
  }
  std::printf("\nmedian speed over the days (game seconds per wall second):\n");
  for (auto& [name, v] : speeds) {
    std::sort(v.begin(), v.end());
    std::printf("  %-10s %8.0fx\n", name.c_str(), v[v.size() / 2]);
  }
  // The walkers' share of a frame, and what ten times the walkers adds, from the medians.
  std::vector<double> ratios;
  for (const Run& r : runs) {
    if (r.walkers != 1) continue;
    Run none = r, ten = r;
    none.walkers = 0;
    ten.walkers = 10;
    if (!gResults.count(key(none)) || !gResults.count(key(ten))) continue;
    const double base = gResults[key(none)].medianUs;
    const double share = gResults[key(r)].medianUs - base;
    if (share > 0) ratios.push_back((gResults[key(ten)].medianUs - base) / share);
  }
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    std::printf("ten times the walkers cost %.1fx the walkers' share of a frame (median over the runs; goal: at most 10x)\n",
                ratios[ratios.size() / 2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0) gBrief = std::atof(argv[i] + 21) < 1.0;
    if (std::strcmp(argv[i], "--trace-allocations") == 0) {
      gTraceTop = 20;
      continue;
    }
    if (std::strncmp(argv[i], "--trace-allocations=", 20) == 0) {
      gTraceTop = std::max(1, std::atoi(argv[i] + 20));
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  std::vector<Run> runs;
  const int lastDay = gBrief ? 2 : 10;
  for (int day = 1; day <= lastDay; ++day)
    for (int walkers : {0, 1, 10})
      for (bool driver : {true, false}) runs.push_back({day, driver, walkers});
  // The driver's run with the authored walkers goes first: it sets the day's length.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    if (a.day != b.day) return a.day < b.day;
    return (a.driver && a.walkers == 1) > (b.driver && b.walkers == 1);
  });
  for (const Run& r : runs)
    benchmark::RegisterBenchmark(("BM_Day/" + key(r)).c_str(), BM_Day, r)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable(runs);
  if (gTraceTop > 0) heapcount::printTrace(stdout, gTraceTop, 16);
  return gFailed ? 1 : 0;
}
