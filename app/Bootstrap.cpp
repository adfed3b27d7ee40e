/*
 * Builds a ready-to-run world in one fixed order, engine before kit before game; makeGameWorld
 * only creates the world and its asset root, then goes through the same installGame.
 */
#include "app/Bootstrap.h"

#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/registerEngineComponents.h"
#include "game/core/GameTexts.h"
#include "game/frontend/StoreDamageToast.h"
#include "game/registerGameComponents.h"
#include "kit/installKitSystems.h"
#include "kit/registerKitComponents.h"

namespace app {

void installGame(engine::World& world, const GameSettings& settings) {
  engine::installEngineSystems(world);
  // Filled in completely before installKitSystems receives it below.
  kit::HostSettings host;
  host.simulator.scriptFile = settings.hostScript.string();
  host.simulator.nativeAds = settings.nativeAds;
  kit::installKitSystems(world, host);
  engine::registerEngineComponents(world.registry());
  kit::registerKitComponents(world.registry());
  game::registerGameComponents(world.registry());
  game::installGameTexts(world);
  game::toastStoreDamage(world);
}

std::unique_ptr<engine::World> makeGameWorld(const std::filesystem::path& assets) {
  auto world = std::make_unique<engine::World>();
  // Must precede installGame, which expects the root to be set already.
  world->assets().setRoot(assets);
  // Default settings: no host script, native ads off.
  installGame(*world);
  return world;
}

}  // namespace app
