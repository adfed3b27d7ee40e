/*
 * Loads a list of resource packages one after another, then changes scene. start asks the host for
 * the paths, onPaths stores them and starts LoadScene, and that routine calls StartGame as its
 * completion after the last package. For each path an ImageUpdate routine moves the bar alongside
 * the load without being waited for, so the bar follows the place in the list, not the bytes
 * received.
 */
#include "game/channel/LoadFromFileExample.h"

#include <cstdio>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/package/PackageCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void LoadFromFileExample::describe(engine::Describer& d) {
  Behaviour::describe(d);
  d.field("PathArr", PathArr);
  d.field("sceneName", sceneName);
  d.field("LodingImage", LodingImage);
}

void LoadFromFileExample::start() {
  world().log().info("加载AB包");
  // The receiver outlives this scene; the callback must not reach a loader that is gone.
  engine::Ref<LoadFromFileExample> self(this);
  ClientIdeSystem::Control(world(), ClientIde::ABPath, [self](const std::vector<std::string>& paths) {
    if (auto* loader = self.get()) loader->onPaths(paths);
  });
}

void LoadFromFileExample::onPaths(const std::vector<std::string>& paths) {
  // An empty answer starts nothing, so the scene change does not happen either.
  if (paths.empty()) return;
  PathArr = paths;
  startRoutine(LoadScene([this] { StartGame(); }));
}

engine::Routine LoadFromFileExample::LoadScene(std::function<void()> completion) {
  auto* cache = world().system<engine::PackageCache>();
  if (!cache) {
    world().log().error("LoadFromFileExample: no package cache is installed; the packages cannot be loaded");
    co_return;
  }
  co_await engine::until([cache] { return cache->ready(); });
  const int count = static_cast<int>(PathArr.size());
  for (int i = 0; i < count; ++i) {
    // Started before the empty-path check, so a blank entry still moves the bar. With three paths
    // the calls get 1, 2 and 3 of 3.
    startRoutine(ImageUpdate(i + 1, count));
    const std::string path = PathArr[static_cast<std::size_t>(i)];
    if (path.empty()) continue;
    while (!cache->ready()) {
      world().log().info("加载失败");
      co_await engine::nextFrame();
    }
    std::shared_ptr<engine::PackageLoad> load = cache->load(path, 1);
    co_await engine::wait(load);
    if (!load->error().empty()) {
      world().log().error(load->error());
      // Leaving here skips the completion; packages loaded before the failure stay in packages_.
      co_return;
    }
    packages_.push_back(load->package());
  }
  if (completion) completion();
}

void LoadFromFileExample::StartGame() {
  world().log().info("AB包加载完成");
  auto* scenes = world().system<engine::SceneManager>();
  if (!scenes) {
    world().log().error("LoadFromFileExample: no scene manager is installed; cannot load '" + sceneName + "'");
    return;
  }
  scenes->loadScene(sceneName);
}

engine::Routine LoadFromFileExample::ImageUpdate(int num, int max) {
  const float fraction = static_cast<float>(num) / static_cast<float>(max);
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(fraction));
  world().log().info(std::to_string(num) + " " + std::to_string(max) + " " + text);
  // Each package fills the bar a step past its share, so the last one leaves it full.
  const float bound = fraction;
  // Each run counts up from zero. For 1 of 3 the bound is about 0.333, so the bar takes seven
  // steps, 0.05, 0.10 and on to 0.35, the first value past the bound.
  float value = 0.0f;
  do {
    co_await engine::seconds(0.01f);
    value += 0.05f;
    // Fetched again after each wait, since the image may go away while the routine is suspended.
    engine::Image* image = LodingImage.get();
    if (!image) {
      world().log().error("LoadFromFileExample: LodingImage is not set");
      co_return;
    }
    image->setFillAmount(value);
  } while (value <= bound);
}

}  // namespace game
