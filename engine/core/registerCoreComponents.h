#pragma once
// "Transform", the one component every object has.
namespace engine {
class ComponentRegistry;
void registerCoreComponents(ComponentRegistry& registry);
}  // namespace engine
