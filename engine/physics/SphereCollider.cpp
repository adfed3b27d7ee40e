/*
 * Adds the radius to the fields the base collider describes.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Describe.h"

namespace engine {

void SphereCollider::describe(Describer& d) {
  Collider::describe(d);
  d.field("radius", radius);
}

}  // namespace engine
