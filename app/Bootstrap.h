#pragma once
// A World with everything the game needs installed and registered: engine systems, the kit's
// systems (tweens, keyboard axes, rewarded videos, the host bridge) and every component name.
// The executable and the scenario tests build their worlds here, so both run the same game.
#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace app {

struct GameSettings {
  // Timed host messages the desktop host simulator replays (lines "<seconds> <object> <method>
  // <argument>"); empty for none.
  std::filesystem::path hostScript;
  // The desktop host simulator answers advertisement placements with its sample native ads.
  bool nativeAds = false;
};

// Installs into an existing world whose asset root is already set (the host reads its files
// from there).
void installGame(engine::World& world, const GameSettings& settings = {});

// A fresh world reading assets from `assets`, fully installed.
std::unique_ptr<engine::World> makeGameWorld(const std::filesystem::path& assets);

}  // namespace app
