/*
 * Registers DragPad and VirtualJoystick with the component registry, each under the string passed
 * beside its type in add().
 */
#include "kit/joystick/registerJoystickComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "kit/joystick/DragPad.h"
#include "kit/joystick/VirtualJoystick.h"

namespace kit {

void registerJoystickComponents(engine::ComponentRegistry& registry) {
  registry.add<DragPad>("DragPad");
  registry.add<VirtualJoystick>("VirtualJoystick");
}

}  // namespace kit
