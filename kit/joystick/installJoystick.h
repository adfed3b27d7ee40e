#pragma once
// Adds the keyboard axes (KeyboardAxes::defaultBindings) to the world once; later calls return
// the ones already there. The on-screen stick is a component (registerJoystickComponents).

namespace engine {
class World;
}

namespace kit {
class KeyboardAxes;
KeyboardAxes& installJoystick(engine::World& world);
}  // namespace kit
