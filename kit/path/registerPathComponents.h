#pragma once
// "PathFollower", under its scene name.
namespace engine {
class ComponentRegistry;
}

namespace kit {
void registerPathComponents(engine::ComponentRegistry& registry);
}  // namespace kit
