#pragma once
// The physics module's scene components, registered by name for scene files.
namespace engine {
class ComponentRegistry;
void registerPhysicsComponents(ComponentRegistry& registry);
}  // namespace engine
