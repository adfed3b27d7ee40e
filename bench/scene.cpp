// Scene loading: parse and build a generated scene of N objects, each with a child, a component
// with a dozen fields, a reference to the object before it and a UI binding.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Binding.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace {

// The names passed to d.field and d.op are the keys and the op name that makeScene writes into its
// JSON, so a rename has to be made in both places.
class Widget : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  engine::Color tint;
  engine::Ref<engine::GameObject> previous;
  std::vector<int> steps;
  engine::ValueSignal onClick;
  void poke() {}
  void describe(engine::Describer& d) override {
    d.field("count", count);
    d.field("speed", speed);
    d.field("label", label);
    d.field("offset", offset);
    d.field("tint", tint);
    d.field("previous", previous);
    d.field("steps", steps);
    d.field("onClick", onClick);
    d.op("poke", &Widget::poke);
  }
};

// Objects get the ids o0, o1 and so on, and each binds onClick to poke on its own id. With objects
// = 2, o0 has a null previous and o1 has "o0", so a reference points back to an object already
// written.
std::string makeScene(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    const std::string id = "o" + std::to_string(i);
    // The quotes are part of the value, so that the first object gets a bare JSON null rather than
    // a string.
    const std::string prev = i > 0 ? "\"o" + std::to_string(i - 1) + "\"" : "null";
    text += (i ? "," : "") + std::string(R"({"name": "Thing )") + std::to_string(i) + R"(", "id": ")" + id +
            R"(", "position": [1, 2, 3], "rotation": [0, 45, 0], "components": [{"type": "Widget", "fields": {)" +
            R"("count": 3, "speed": 1.5, "label": "widget", "offset": [0, 1, 0], "tint": "#ff8000ff", "previous": )" +
            prev + R"(, "steps": [1, 2, 3, 4], "onClick": [{"target": ")" + id + R"(", "op": "poke"}]}}],)" +
            R"( "children": [{"name": "Child", "position": [0, 1, 0]}]})";
  }
  return text + "]}";
}

void BM_ParseScene(benchmark::State& state) {
  const std::string text = makeScene(static_cast<int>(state.range(0)));
  engine::World world;
  engine::SceneLoader loader(world);
  // Only parsing is timed; the text is built once, before the loop.
  for (auto _ : state) benchmark::DoNotOptimize(loader.parse(text, "bench.json"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseScene)->Arg(100)->Arg(1000);

void BM_InstantiateScene(benchmark::State& state) {
  const std::string text = makeScene(static_cast<int>(state.range(0)));
  engine::World world;
  // The name has to equal the "type" string in the generated components.
  world.registry().add<Widget>("Widget");
  engine::SceneLoader loader(world);
  // Parsed once outside the loop, and the same result is instantiated in each iteration.
  auto file = loader.parse(text, "bench.json");
  for (auto _ : state) {
    engine::Scene& scene = world.createScene("Bench");
    if (!loader.instantiate(*file, scene)) state.SkipWithError("scene did not load");
    // Unloading is kept off the clock, so the time covers createScene and instantiate.
    state.PauseTiming();
    world.unloadScene(scene);
    state.ResumeTiming();
  }
  // Items are top-level objects: Arg(100) counts 100 per iteration, though the scene describes 200
  // with the children.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateScene)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
