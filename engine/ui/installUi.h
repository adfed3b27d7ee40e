#pragma once
// Adds the UI system, the "Texture" and "Sprite" loaders and the UI's animatable properties to
// the world, once; later calls return the same system.
namespace engine {
class UiSystem;
class World;
UiSystem& installUi(World& world);
}  // namespace engine
