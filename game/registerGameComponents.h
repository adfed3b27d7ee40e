#pragma once
namespace engine {
class ComponentRegistry;
}
namespace game {
// Adds every component type of the game that scene files may name.
void registerGameComponents(engine::ComponentRegistry& registry);
}  // namespace game
