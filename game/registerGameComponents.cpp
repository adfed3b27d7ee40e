#include "game/registerGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/channel/LoadFromFileExample.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  (void)registry;
  // Each subsystem adds its own types below.
  registry.add<ClientIdeMessage>("ClientIdeMessage");
  registry.add<LoadFromFileExample>("LoadFromFileExample");
}

}  // namespace game
