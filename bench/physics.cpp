// Trigger service cost on a city-sized scene: the engine's PhysicsWorld step against the same
// scene driven through Bullet directly (broadphase, narrowphase, pair-set difference, no engine
// objects), and both again with ten times the movers. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"

namespace {

constexpr float kStep = 0.02f;

struct Mover {
  glm::vec3 position;
  glm::vec3 velocity;
  bool car;
};
struct Block {
  glm::vec3 position;
  glm::vec3 size;
};
struct City {
  float half = 100.0f;  // the city is 2 * half across
  std::vector<Mover> movers;
  std::vector<Block> buildings;
  std::vector<Block> volumes;
};

// `movers` times the 400 movers; `area` times the 200 x 200 m city with as many more buildings and
// volumes, so that area == movers keeps every mover in the same surroundings.
City makeCity(int movers, int area, unsigned seed = 1234) {
  std::mt19937 rng(seed);
  City city;
  city.half = 100.0f * std::sqrt(static_cast<float>(area));
  std::uniform_real_distribution<float> across(-city.half, city.half), unit(0.0f, 1.0f);
  for (int i = 0; i < 200 * area; ++i)
    city.buildings.push_back({glm::vec3(across(rng), 10, across(rng)), glm::vec3(6 + 8 * unit(rng), 20, 6 + 8 * unit(rng))});
  for (int i = 0; i < 200 * area; ++i) city.volumes.push_back({glm::vec3(across(rng), 1, across(rng)), glm::vec3(2.5f)});
  for (int i = 0; i < 300 * movers; ++i) {
    const float a = unit(rng) * 6.2831853f;
    city.movers.push_back({glm::vec3(across(rng), 0.9f, across(rng)), 1.4f * glm::vec3(std::cos(a), 0, std::sin(a)), false});
  }
  for (int i = 0; i < 100 * movers; ++i)  // cars drive along z, their volume 2 to 5 m ahead
    city.movers.push_back({glm::vec3(across(rng), 0.7f, across(rng)), glm::vec3(0, 0, unit(rng) < 0.5f ? 8.0f : -8.0f), true});
  return city;
}

void advance(Mover& m, float half) {
  m.position += m.velocity * kStep;
  for (int axis : {0, 2}) {
    if (m.position[axis] > half) m.velocity[axis] = -std::abs(m.velocity[axis]);
    if (m.position[axis] < -half) m.velocity[axis] = std::abs(m.velocity[axis]);
  }
}

// ---- the engine ------------------------------------------------------------------------------

class Counter : public engine::Behaviour {
 public:
  long* reports = nullptr;
  void onTriggerEnter(engine::Collider&) override { ++*reports; }
  void onTriggerStay(engine::Collider&) override { ++*reports; }
  void onTriggerExit(engine::Collider&) override { ++*reports; }
};

struct EngineCity {
  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
  City city;
  std::vector<engine::Transform*> movers;
  long reports = 0;

  EngineCity(int moverScale, int area, unsigned seed = 1234) : city(makeCity(moverScale, area, seed)) {
    physics = &world.addSystem<engine::PhysicsWorld>(world);
    for (const Block& b : city.buildings) {
      auto& go = world.createObject("building");
      go.transform().setPosition(b.position);
      go.addComponent<engine::BoxCollider>().size = b.size;
    }
    for (const Block& v : city.volumes) {
      auto& go = world.createObject("volume");
      go.transform().setPosition(v.position);
      auto& box = go.addComponent<engine::BoxCollider>();
      box.size = v.size;
      box.isTrigger = true;
      go.addComponent<Counter>().reports = &reports;
    }
    for (const Mover& m : city.movers) {
      auto& go = world.createObject(m.car ? "car" : "walker");
      go.transform().setPosition(m.position);
      go.addComponent<engine::MovingBody>();
      if (m.car) {
        go.addComponent<engine::BoxCollider>().size = glm::vec3(1.8f, 1.4f, 4.0f);
        auto& ahead = go.addComponent<engine::BoxCollider>();
        ahead.isTrigger = true;
        ahead.size = glm::vec3(2.0f, 1.5f, 3.0f);
        ahead.center = glm::vec3(0, 0, 3.5f);
        go.addComponent<Counter>().reports = &reports;
      } else {
        auto& c = go.addComponent<engine::CapsuleCollider>();
        c.radius = 0.3f;
        c.height = 1.8f;
        go.addComponent<Counter>().reports = &reports;
      }
      movers.push_back(&go.transform());
    }
  }

  std::size_t touching() const { return physics->touchingPairCount(); }
  void step() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      advance(city.movers[i], city.half);
      movers[i]->setPosition(city.movers[i].position);
    }
    physics->fixedStep();
  }
};

// ---- the same scene in Bullet alone ----------------------------------------------------------

struct RawFilter : btOverlapFilterCallback {
  // user index 2: bit 0 trigger, bit 1 moving; user index 3: body id
  static bool pairs(const btCollisionObject* a, const btCollisionObject* b) {
    const int fa = a->getUserIndex2(), fb = b->getUserIndex2();
    return ((fa | fb) & 1) && ((fa | fb) & 2) && (a->getUserIndex3() == 0 || a->getUserIndex3() != b->getUserIndex3());
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return pairs(static_cast<btCollisionObject*>(p0->m_clientObject), static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

struct RawCity {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  RawFilter filter;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btCapsuleShape walkerShape{0.3f, 1.2f};
  btBoxShape carShape{btVector3(0.9f, 0.7f, 2.0f)};
  btBoxShape aheadShape{btVector3(1.0f, 0.75f, 1.5f)};
  std::vector<std::unique_ptr<btBoxShape>> blockShapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  struct Moving {
    btCollisionObject* body;
    btCollisionObject* ahead;  // cars only
  };
  std::vector<Moving> moving;
  City city;
  std::vector<std::uint64_t> before, now;
  std::vector<long> reportsPerObject;
  long reports = 0;

  btCollisionObject* add(btCollisionShape* shape, const glm::vec3& at, int flags, int body) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(at.x, at.y, at.z));
    o->setWorldTransform(t);
    o->setUserIndex(static_cast<int>(objects.size()));
    o->setUserIndex2(flags);
    o->setUserIndex3(body);
    if (flags & 1) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(o.get(), 1, -1);
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  RawCity(int movers, int area, bool tuned = false) : city(makeCity(movers, area)) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    if (tuned) {  // two cheap settings: velocity prediction, and narrow phase only for real box overlaps
      broadphase.setVelocityPrediction(0.25f);
      dispatcher.setNearCallback([](btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        if (TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                 pair.m_pProxy1->m_aabbMax))
          btCollisionDispatcher::defaultNearCallback(pair, d, info);
      });
    }
    world.setForceUpdateAllAabbs(false);
    for (const Block& b : city.buildings) {
      blockShapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
      add(blockShapes.back().get(), b.position, 0, 0);
    }
    for (const Block& v : city.volumes) {
      blockShapes.push_back(std::make_unique<btBoxShape>(btVector3(v.size.x, v.size.y, v.size.z) * 0.5f));
      add(blockShapes.back().get(), v.position, 1, 0);
    }
    int body = 1;
    for (const Mover& m : city.movers) {
      if (m.car) {
        btCollisionObject* box = add(&carShape, m.position, 2, body);
        btCollisionObject* ahead = add(&aheadShape, m.position + glm::vec3(0, 0, 3.5f), 3, body);
        moving.push_back({box, ahead});
      } else {
        moving.push_back({add(&walkerShape, m.position, 2, body), nullptr});
      }
      ++body;
    }
    reportsPerObject.assign(objects.size(), 0);
  }

  void place(btCollisionObject* o, const glm::vec3& at) {
    btTransform t = o->getWorldTransform();
    t.setOrigin(btVector3(at.x, at.y, at.z));
    o->setWorldTransform(t);
    world.updateSingleAabb(o);
  }

  // One report to each side, as the engine hands one to each object of a pair.
  void report(std::uint64_t key) {
    ++reportsPerObject[key >> 32];
    ++reportsPerObject[key & 0xFFFFFFFFu];
    reports += 2;
  }

  std::size_t touching() const { return before.size(); }
  void step() {
    for (std::size_t i = 0; i < moving.size(); ++i) {
      advance(city.movers[i], city.half);
      place(moving[i].body, city.movers[i].position);
      if (moving[i].ahead) place(moving[i].ahead, city.movers[i].position + glm::vec3(0, 0, 3.5f));
    }
    world.computeOverlappingPairs();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getInternalManifoldPointer()[i]->clearManifold();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
    now.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getInternalManifoldPointer()[i];
      bool touching = false;
      for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
      if (!touching || !RawFilter::pairs(m->getBody0(), m->getBody1())) continue;
      auto a = static_cast<std::uint64_t>(m->getBody0()->getUserIndex());
      auto b = static_cast<std::uint64_t>(m->getBody1()->getUserIndex());
      now.push_back(a < b ? (a << 32 | b) : (b << 32 | a));
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {  // enter, stay and exit all count one report
      if (j == now.size() || (i < before.size() && before[i] < now[j])) report(before[i++]);
      else if (i == before.size() || now[j] < before[i]) report(now[j++]);
      else {
        report(now[j++]);
        ++i;
      }
    }
    before.swap(now);
  }

  ~RawCity() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

std::map<std::string, double> gNanosPerStep;

template <class Scene, class... Extra>
void runCity(benchmark::State& state, int movers, int area, Extra... extra) {
  Scene scene(movers, area, extra...);
  for (int i = 0; i < 50; ++i) scene.step();  // let the broadphase settle
  scene.reports = 0;
  for (auto _ : state) scene.step();
  state.counters["reports/step"] = benchmark::Counter(static_cast<double>(scene.reports), benchmark::Counter::kAvgIterations);
  state.counters["touching"] = static_cast<double>(scene.touching());
}

void BM_EngineTriggers(benchmark::State& s) { runCity<EngineCity>(s, 1, 1); }
void BM_RawBulletTriggers(benchmark::State& s) { runCity<RawCity>(s, 1, 1); }
// Bullet tuned: broadphase velocity prediction, and a narrow phase only for pairs whose real boxes overlap.
void BM_RawBulletTunedTriggers(benchmark::State& s) { runCity<RawCity>(s, 1, 1, true); }
// Ten times the movers in the same city: contacts between movers grow with the square of the crowd.
void BM_EngineTriggersTenTimesTheMovers(benchmark::State& s) { runCity<EngineCity>(s, 10, 1); }
void BM_RawBulletTriggersTenTimesTheMovers(benchmark::State& s) { runCity<RawCity>(s, 10, 1); }
// Ten times the movers over ten times the city: the same crowd density everywhere.
void BM_EngineTriggersTenTimesTheCity(benchmark::State& s) { runCity<EngineCity>(s, 10, 10); }
void BM_RawBulletTriggersTenTimesTheCity(benchmark::State& s) { runCity<RawCity>(s, 10, 10); }
// Ten separate one-city worlds, each with its own movers, stepped one after the other: exactly ten
// times the work of one city with nothing shared, so its ratio to one city is what ten times the
// data costs on this machine (caches) before any scaling of the engine's own.
void BM_EngineTriggersTenSeparateCities(benchmark::State& state) {
  std::vector<std::unique_ptr<EngineCity>> cities;
  for (unsigned k = 0; k < 10; ++k) cities.push_back(std::make_unique<EngineCity>(1, 1, 1234 + k));
  for (int i = 0; i < 50; ++i)
    for (auto& c : cities) c->step();
  for (auto _ : state)
    for (auto& c : cities) c->step();
}

// Machines that run these are shared: the fastest of a few repetitions is the least disturbed.
// Every benchmark a ratio is made of gets as many repetitions, so that neither side of a ratio
// has more chances at a quiet moment than the other.
BENCHMARK(BM_EngineTriggers)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_RawBulletTriggers)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_RawBulletTunedTriggers)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_EngineTriggersTenTimesTheMovers)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_RawBulletTriggersTenTimesTheMovers)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_EngineTriggersTenTimesTheCity)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_RawBulletTriggersTenTimesTheCity)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
BENCHMARK(BM_EngineTriggersTenSeparateCities)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);

// Keeps the fastest time per step of each benchmark so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      auto it = gNanosPerStep.find(name);
      if (it == gNanosPerStep.end() || t < it->second) gNanosPerStep[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

double ratio(const char* a, const char* b) {
  const auto x = gNanosPerStep.find(a), y = gNanosPerStep.find(b);
  return x == gNanosPerStep.end() || y == gNanosPerStep.end() ? -1.0 : x->second / y->second;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("engine / raw Bullet per physics step: %.3fx (goal: at most 1.15x)\n",
              ratio("BM_EngineTriggers", "BM_RawBulletTriggers"));
  std::printf("engine / raw Bullet tuned (velocity prediction, box check): %.3fx\n",
              ratio("BM_EngineTriggers", "BM_RawBulletTunedTriggers"));
  std::printf("ten times the movers, same city: engine %.2fx, raw Bullet %.2fx (goal: at most 12x)\n",
              ratio("BM_EngineTriggersTenTimesTheMovers", "BM_EngineTriggers"),
              ratio("BM_RawBulletTriggersTenTimesTheMovers", "BM_RawBulletTriggers"));
  std::printf("ten times the movers, same density: engine %.2fx, raw Bullet %.2fx (goal: at most 12x)\n",
              ratio("BM_EngineTriggersTenTimesTheCity", "BM_EngineTriggers"),
              ratio("BM_RawBulletTriggersTenTimesTheCity", "BM_RawBulletTriggers"));
  std::printf("ten separate one-city worlds: engine %.2fx (ten times the data, no more work per mover)\n",
              ratio("BM_EngineTriggersTenSeparateCities", "BM_EngineTriggers"));
  std::printf("(a negative ratio means a benchmark was filtered out)\n");
  return 0;
}
