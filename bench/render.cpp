// The desktop renderer on a city-sized scene at 1280x720: 200 buildings, 100 walkers, 50 cars
// and a HUD of 30 elements with Chinese text. Reports the CPU time of one frame (world step,
// scene and canvas submission) and the draw calls it takes. Needs a display (Xvfb) or SDL's
// offscreen driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "desktop/FontLibrary.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextureCache.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "desktop/WindowRunner.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Primitive;

// Position and scale are local, so under a walker or car a shape moves with its parent; a null
// parent leaves it on its own. The component is returned so that a caller can reach its transform.
engine::ShapeRenderer& shape(engine::World& w, engine::GameObject* parent, Primitive p, glm::vec3 at, glm::vec3 scale,
                            Color c) {
  engine::GameObject& o = w.createObject("shape", parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  auto& m = o.addComponent<engine::ShapeRenderer>();
  m.primitive = p;
  m.color = c;
  return m;
}

// The fixed seed builds the same city on each run, so timings can be compared. Heights, walker
// positions and clothes take their numbers from one sequence in that order: an extra draw early on
// changes everything random after it.
void buildCity(engine::World& w) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const Color brick = Color::fromBytes(0xa0, 0x52, 0x2d), beige = Color::fromBytes(0xd8, 0xc3, 0xa5);
  const Color teal = Color::fromBytes(0x5f, 0x8a, 0x8b), slate = Color::fromBytes(0x6b, 0x7a, 0x8f);
  const Color palette[4] = {brick, beige, teal, slate};

  engine::GameObject& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  // High over the southern edge, looking across the district: most of it in view at once.
  cam.transform().setPosition({0, 45, -150});
  // Tilted 16 degrees down from height 45, the centre of view meets the ground about 157 units
  // ahead (45 / tan 16), near z = 7, in the middle of the district.
  cam.transform().setEulerAngles({16, 0, 0});
  cam.addComponent<engine::Camera>();
  engine::GameObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<engine::Light>();

  shape(w, nullptr, Primitive::Plane, {0, 0, 0}, {30, 1, 30}, Color::fromBytes(0x6f, 0x8f, 0x4e));
  for (int i = -5; i <= 5; ++i) {  // streets both ways
    shape(w, nullptr, Primitive::Box, {i * 24.0f, 0.01f, 0}, {8, 0.02f, 300}, Color::fromBytes(0x3a, 0x3d, 0x42));
    shape(w, nullptr, Primitive::Box, {0, 0.01f, i * 24.0f}, {300, 0.02f, 8}, Color::fromBytes(0x3a, 0x3d, 0x42));
  }
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows. Both % and / work on integers before the cast, so a whole row
    // shares one z: i = 0 stands at (-114, -108) and i = 199 at (114, 108).
    const float x = (static_cast<float>(i % 20) - 10.0f) * 12.0f + 6.0f;
    const float z = (static_cast<float>(i / 20) - 5.0f) * 24.0f + 12.0f;
    const float h = 6.0f + u(rng) * 24.0f;
    // Raised by half its height because the box is centred on its position; the base stays at y =
    // 0 whatever h is.
    shape(w, nullptr, Primitive::Box, {x, h * 0.5f, z}, {8, h, 8}, palette[i % 4]);
  }
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& walker = w.createObject("walker");
    walker.transform().setPosition({u(rng) * 200 - 100, 0, u(rng) * 200 - 100});
    const Color clothes{u(rng), u(rng), u(rng), 1};
    shape(w, &walker, Primitive::Capsule, {0, 0.9f, 0}, {0.5f, 0.45f, 0.5f}, clothes);
    shape(w, &walker, Primitive::Sphere, {0, 1.9f, 0}, {0.4f, 0.4f, 0.4f}, Color::fromBytes(0xe0, 0xb0, 0x90));
  }
  const Color bodies[4] = {Color::fromBytes(200, 30, 30), Color::fromBytes(230, 200, 40), Color{0.95f, 0.95f, 0.95f, 1},
                           Color::fromBytes(40, 80, 200)};
  for (int i = 0; i < 50; ++i) {
    engine::GameObject& car = w.createObject("car");
    // Two units beside a street's centre line, in five rows. For i = 37 the column is 7 and the
    // row 3: x = 2 * 24 + 2 = 50, z = 0.5 * 30 = 15.
    car.transform().setPosition({(i % 10 - 5) * 24.0f + 2.0f, 0, (i / 10 - 2.5f) * 30.0f});
    shape(w, &car, Primitive::Box, {0, 0.8f, 0}, {1.8f, 1.0f, 4.0f}, bodies[i % 4]);
    for (int k = 0; k < 4; ++k) {
      auto& wheel = shape(w, &car, Primitive::Cylinder, {k % 2 ? 0.95f : -0.95f, 0.35f, k / 2 ? 1.3f : -1.3f},
                          {0.7f, 0.15f, 0.7f}, Color{0.05f, 0.05f, 0.05f, 1});
      // Lays the cylinder's axis across the car, so that its 0.15 height becomes the thickness of
      // the wheel.
      wheel.transform().setLocalEulerAngles({0, 0, 90});
    }
  }

  engine::GameObject& canvas = w.createObject("HUD");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  canvas.addComponent<engine::CanvasScaler>();
  const char* labels[] = {"第一天", "乞讨硬币", "收集 <color=#ffd700>50</color>", "饥饿", "口渴", "暂停", "地图", "时间"};
  for (int i = 0; i < 15; ++i) {
    engine::GameObject& panel = w.createObject("panel", &canvas);
    auto& rt = panel.addComponent<engine::RectTransform>();
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setSizeOffset({240, 56});
    // With anchor and pivot at the top left, a more negative y is further down. Panel 7 is column
    // 2, row 1: 20 + 520 = 540 across, -20 - 70 = -90 down.
    rt.setAnchoredPosition({20.0f + (i % 5) * 260.0f, -20.0f - (i / 5) * 70.0f});
    auto& image = panel.addComponent<engine::Image>();
    image.setColor(Color{0, 0, 0, 0.5f});
    if (i % 3 == 0) {
      image.setType(engine::Image::Type::Filled);
      image.setFillAmount(0.6f);
    }
    engine::GameObject& label = w.createObject("label", &panel);
    auto& lrt = label.addComponent<engine::RectTransform>();
    lrt.setAnchors({0, 0}, {1, 1});
    lrt.setSizeOffset({0, 0});
    auto& text = label.addComponent<engine::Text>();
    // The number keeps the 15 strings distinct although the 8 labels repeat, so no two texts have
    // the same picture.
    text.setText(std::string(labels[i % 8]) + " " + std::to_string(i));
    text.setFontSize(32);
    text.setAlignment(engine::Text::Alignment::MiddleCenter);
  }
}

// Moves the walkers and cars a little each frame so transforms change as in play.
void animate(engine::World& w, int frame) {
  for (engine::GameObject* o : w.objects()) {
    // Walkers go 0.02 one way for 60 frames and back for the next 60, 1.2 units in all, and end
    // where they began. Cars keep going in one direction.
    if (o->name() == "walker") o->transform().translate({0.02f * ((frame / 60) % 2 ? 1.0f : -1.0f), 0, 0});
    else if (o->name() == "car") o->transform().translate({0, 0, 0.1f});
  }
}

void BM_CityFrame(benchmark::State& state) {
  engine::World world;
  engine::installEngineSystems(world);
  buildCity(world);
  std::string error;
  desktop::WindowConfig config;
  config.vsync = false;
  auto window = desktop::Window::open(config, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  // The renderers come after the window because they need its GL context, and being declared later
  // they are destroyed before it.
  desktop::TextureCache textures;
  desktop::SceneRenderer scene(window->isGles(), textures);
  desktop::FontLibrary fonts(world.log());
  desktop::UiRenderer ui(window->isGles(), textures, fonts, world.log());
  const glm::ivec2 size = window->drawableSize();
  world.app().setScreenSize(size);
  desktop::RenderStats stats;
  int frame = 0;
  for (auto _ : state) {
    // The main thread's share: stepping the world and building and submitting the frame. The
    // rasterizer's threads finish it outside the measured time.
    const auto t0 = std::chrono::steady_clock::now();
    animate(world, frame++);
    world.step(1.0f / 60.0f);
    // The HUD is drawn after the scene so that it lies on top. stats is replaced each frame, so
    // the counters describe the last one, scene and HUD together.
    stats = scene.draw(world, size);
    stats.add(ui.draw(world, size));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    window->swap();
    // Lets the frame's work end here, so that the next measured frame does not queue behind it.
    window->finish();
  }
  state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["meshes"] = static_cast<double>(stats.meshes);
}
// UseManualTime makes the benchmark report what SetIterationTime was given; otherwise swap() and
// finish() would count too.
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same scene through the game's window runner with its --stats report.
void BM_CityWindowRunnerStats(benchmark::State& state) {
  desktop::RunReport report;
  // One iteration is a whole run: building the world, opening the window and 30 frames. The cost
  // of a single frame is therefore in frame_cpu_ms, not in the benchmark's own time.
  for (auto _ : state) {
    engine::World world;
    engine::installEngineSystems(world);
    buildCity(world);
    desktop::WindowOptions options;
    options.frames = 30;
    options.stats = true;
    options.vsync = false;
    options.audio = false;
    options.beforeFrame = animate;
    // To look at the scene: CITYDAYS_BENCH_SCREENSHOT=/tmp/city.png
    if (const char* shot = std::getenv("CITYDAYS_BENCH_SCREENSHOT")) options.screenshot = shot;
    report = desktop::runWindowed(world, options);
    if (report.result != desktop::RunResult::Finished) {
      state.SkipWithError(("window runner: " + report.error).c_str());
      return;
    }
  }
  state.counters["draw_calls"] = static_cast<double>(report.lastFrame.drawCalls);
  state.counters["frame_cpu_ms"] = report.averageFrameMs;
  // 1 for up to 60 draw calls, 0 from 61 on. It is only reported and does not fail the run.
  state.counters["within_60_calls"] = report.lastFrame.drawCalls <= 60 ? 1 : 0;
}
BENCHMARK(BM_CityWindowRunnerStats)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
