/*
 * Requests the scene at build index 1 as soon as it starts, then sends a Native call to the host
 * channel whether or not that load succeeded.
 */
#include "game/frontend/loading.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void loading::describe(engine::Describer& /*d*/) {}

void loading::start() {
  auto* scenes = world().system<engine::SceneManager>();
  if (!scenes || !scenes->loadScene(1)) world().log().error("loading: the scene at build index 1 did not load");
  ClientIdeSystem::Control(world(), ClientIde::Native, "102");
}

}  // namespace game
