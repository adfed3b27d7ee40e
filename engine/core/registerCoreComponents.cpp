/*
 * Registers Transform under the name "Transform", so the registry knows this component type.
 */
#include "engine/core/registerCoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

void registerCoreComponents(ComponentRegistry& registry) { registry.add<Transform>("Transform"); }

}  // namespace engine
