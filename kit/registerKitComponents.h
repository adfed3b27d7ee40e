#pragma once
namespace engine {
class ComponentRegistry;
}
namespace kit {
// Adds every component type of the kit layer that scene files may name.
void registerKitComponents(engine::ComponentRegistry& registry);
}  // namespace kit
