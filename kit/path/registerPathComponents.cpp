/*
 * Enters the path-following behaviour in the component registry under a string key.
 */
#include "kit/path/registerPathComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "kit/path/PathFollower.h"

namespace kit {

void registerPathComponents(engine::ComponentRegistry& registry) {
  registry.add<PathFollower>("PathFollower");
}

}  // namespace kit
