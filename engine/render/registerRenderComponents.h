#pragma once
// The render module's scene components, registered by name for scene files.
namespace engine {
class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);
}  // namespace engine
