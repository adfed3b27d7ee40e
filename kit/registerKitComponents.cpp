#include "kit/registerKitComponents.h"

#include "kit/controller/registerControllerComponents.h"
#include "kit/joystick/registerJoystickComponents.h"
#include "kit/path/registerPathComponents.h"

namespace kit {

void registerKitComponents(engine::ComponentRegistry& registry) {
  // One line per module that has components.
  registerControllerComponents(registry);
  registerPathComponents(registry);
  registerJoystickComponents(registry);
}

}  // namespace kit
