#pragma once
namespace engine {
class ComponentRegistry;
// Adds every component type of the engine layer that scene files may name.
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace engine
