#include "kit/registerKitComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "kit/controller/registerControllerComponents.h"
#include "kit/joystick/VirtualJoystick.h"
#include "kit/path/PathFollower.h"

namespace kit {

void registerKitComponents(engine::ComponentRegistry& registry) {
  (void)registry;
  // Each module adds its own types below, one line per module.
  registerControllerComponents(registry);
  registry.add<PathFollower>("PathFollower");
  registry.add<VirtualJoystick>("VirtualJoystick");
}

}  // namespace kit
