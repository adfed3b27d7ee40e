#pragma once
// The UI module's part of the engine's registration and set-up.
namespace engine {
class ComponentRegistry;
class World;
// Adds the UI component types under their scene names.
void registerUiComponents(ComponentRegistry& registry);
// Adds the UI system, the "Texture" and "Sprite" loaders and the UI's animatable properties.
void installUi(World& world);
}  // namespace engine
