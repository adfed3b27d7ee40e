/*
 * Ties each render component type to a string name, by which bindings find the type and error
 * lines name it.
 */
#include "engine/render/registerRenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<ShapeRenderer>("ShapeRenderer");
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
}

}  // namespace engine
