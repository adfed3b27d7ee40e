#include "game/registerGameComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  (void)registry;
  // Each subsystem adds its own types below.
}

}  // namespace game
