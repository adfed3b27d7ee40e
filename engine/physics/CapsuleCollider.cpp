/*
 * Describes the fields shared by colliders first, then the capsule's radius, height and direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Describe.h"

namespace engine {

void CapsuleCollider::describe(Describer& d) {
  Collider::describe(d);
  d.field("radius", radius);
  d.field("height", height);
  d.field("direction", direction);
}

}  // namespace engine
