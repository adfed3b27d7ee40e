#pragma once
namespace engine {
class ComponentRegistry;
}
namespace kit {
// The controller module's scene components, registered by name for scene files.
void registerControllerComponents(engine::ComponentRegistry& registry);
}  // namespace kit
