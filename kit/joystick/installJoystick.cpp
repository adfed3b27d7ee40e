/*
 * Creates the keyboard axis system and binds its default keys only on creation, so repeated calls
 * never duplicate the bindings.
 */
#include "kit/joystick/installJoystick.h"

#include "engine/core/World.h"
#include "kit/joystick/KeyboardAxes.h"

namespace kit {

KeyboardAxes& installJoystick(engine::World& world) {
  if (auto* existing = world.system<KeyboardAxes>()) return *existing;
  auto& axes = world.addSystem<KeyboardAxes>(world.input());
  for (auto& b : KeyboardAxes::defaultBindings()) axes.bind(std::move(b));
  return axes;
}

}  // namespace kit
