/*
 * Lists the light's three fields for a describer and picks the first enabled light from the
 * world's search by type.
 */
#include "engine/render/Light.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void Light::describe(Describer& d) {
  d.field("color", color);
  d.field("intensity", intensity);
  d.field("ambient", ambient);
}

Light* Light::active(const World& world) {
  for (Light* light : world.findObjectsOfType<Light>())
    if (light->enabled()) return light;
  return nullptr;
}

}  // namespace engine
