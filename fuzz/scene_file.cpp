// Scene files: parsed and instantiated in a world with every component the game registers, the
// shipped prefabs, clips and sprites beside it (a fuzzed scene may name any of them). Each input
// loads, or fails with error lines and leaves nothing behind; no input throws or aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World world;
  world.assets().setRoot(CITYDAYS_ASSET_DIR);
  app::installGame(world);
  engine::SceneLoader loader(world);
  const auto file = loader.parse(std::string_view(reinterpret_cast<const char*>(data), size), "scenes/Fuzz.json");
  if (!file) {
    if (loader.errors().empty()) __builtin_trap();
    return 0;
  }
  engine::Scene& scene = world.createScene("Fuzz");
  if (!loader.instantiate(*file, scene)) {
    if (loader.errors().empty() || !world.rootObjects(scene).empty()) __builtin_trap();
  }
  return 0;
}
