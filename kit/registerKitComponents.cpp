#include "kit/registerKitComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace kit {

void registerKitComponents(engine::ComponentRegistry& registry) {
  (void)registry;
  // Each module adds its own types below, one line per module.
}

}  // namespace kit
