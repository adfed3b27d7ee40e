// The UI's per-frame cost on a screen the size of the game's busiest one: 20 panels of 25
// images each over 2,000 scene objects that are not UI (the city). Layout runs twice a frame;
// a raycast runs for every pointer event.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/installUi.h"

namespace {

struct Screen {
  engine::World world;
  engine::UiSystem* ui = nullptr;
  Screen() {
    engine::installUi(world);
    ui = world.system<engine::UiSystem>();
    world.app().setScreenSize({1280, 720});
    for (int i = 0; i < 2000; ++i) world.createObject("city");
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    for (int p = 0; p < 20; ++p) {
      auto& panel = world.createObject("panel", &canvas);
      auto& rt = panel.addComponent<engine::RectTransform>();
      rt.setAnchors({0.05f * p, 0.0f}, {0.05f * p + 0.05f, 1.0f});
      rt.setSizeOffset({0, 0});
      panel.addComponent<engine::Image>();
      for (int i = 0; i < 25; ++i) {
        auto& item = world.createObject("item", &panel);
        auto& irt = item.addComponent<engine::RectTransform>();
        irt.setAnchors({0.5f, 0.04f * i}, {0.5f, 0.04f * i});
        irt.setSizeOffset({60, 30});
        item.addComponent<engine::Image>();
      }
    }
  }
};

void BM_LayoutAll(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.ui->layout();
}
BENCHMARK(BM_LayoutAll);

void BM_Raycast(benchmark::State& state) {
  Screen s;
  s.ui->layout();
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1280.0f ? 0.0f : x + 7.0f;
    benchmark::DoNotOptimize(s.ui->raycast({x, 360.0f}));
  }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
