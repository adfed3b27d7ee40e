#pragma once
// "VirtualJoystick", under its scene name.
namespace engine {
class ComponentRegistry;
}

namespace kit {
void registerJoystickComponents(engine::ComponentRegistry& registry);
}  // namespace kit
