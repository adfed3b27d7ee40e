// The character controller's cost per frame in a city: 300 patrolling AI walkers (pedestrians and
// policemen) and the player among 200 buildings on 200 x 200 m, each walker sweeping its capsule
// and probing the ground every frame. The figure to watch is the time of one frame against the
// 16.7 ms a 60 Hz frame has. The same city ten times as large (632 x 632 m, 2,000 buildings) with
// and without ten times the walkers shows whether a crowd spread over more city costs in
// proportion to its size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CityWorld {
  engine::World world;

  // `area` times the 200 x 200 m city, with as many more buildings.
  CityWorld(int walkers, int area) {
    world.addSystem<engine::PhysicsWorld>(world);
    std::mt19937 rng(42);
    const float half = 100.0f * std::sqrt(static_cast<float>(area));
    std::uniform_real_distribution<float> across(-half, half), size(4.0f, 12.0f);
    auto& floor = world.createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().size = {2 * half + 20, 1, 2 * half + 20};
    for (int i = 0; i < 200 * area; ++i) {
      auto& b = world.createObject("building");
      const glm::vec3 s(size(rng), 10.0f, size(rng));
      b.transform().setPosition({across(rng), 5.0f, across(rng)});
      b.addComponent<engine::BoxCollider>().size = s;
    }
    auto& player = world.createObject("Player");
    player.setTag("Player");
    player.addComponent<kit::ThirdPersonController>();
    auto& cam = world.createObject("camera");
    cam.addComponent<kit::ThirdPersonCamera>();
    for (int i = 0; i < walkers; ++i) {
      auto& w = world.createObject("walker");
      const glm::vec3 at(across(rng), 0.0f, across(rng));
      w.transform().setPosition(at);
      auto& ai = w.addComponent<kit::AiController>();
      ai.aggressiveAtFirstSight = (i % 10 == 0);  // a policeman in ten
      for (const glm::vec3& offset : {glm::vec3(15, 0, 0), glm::vec3(15, 0, 15), glm::vec3(0, 0, 15)}) {
        auto& wp = world.createObject("waypoint");
        wp.transform().setPosition(at + offset);
        ai.waypoints.push_back(&wp.transform());
      }
      ai.waypoints.push_back(&world.createObject("home").transform());
      ai.waypoints.back()->setPosition(at);
    }
    world.input().setAxis("Vertical", 1.0f, "bench");
    world.step(kFrame);
  }
};

void BM_CityFrame(benchmark::State& state) {
  CityWorld city(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) city.world.step(kFrame);
  state.counters["walkers"] = static_cast<double>(state.range(0));
  state.counters["city_area"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_CityFrame)
    ->ArgNames({"walkers", "area"})
    ->Args({0, 1})
    ->Args({300, 1})
    ->Args({0, 10})
    ->Args({3000, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
