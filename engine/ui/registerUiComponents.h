#pragma once
// The UI component types, under their scene names.
namespace engine {
class ComponentRegistry;
void registerUiComponents(ComponentRegistry& registry);
}  // namespace engine
