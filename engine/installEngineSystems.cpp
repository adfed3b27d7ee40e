#include "engine/installEngineSystems.h"

#include "engine/core/World.h"

namespace engine {

void installEngineSystems(World& world) {
  (void)world;
  // One line per module below, in frame order where it matters.
}

}  // namespace engine
