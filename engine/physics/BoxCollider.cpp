/*
 * Describes the fields shared by colliders first, then the box's size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Describe.h"

namespace engine {

void BoxCollider::describe(Describer& d) {
  Collider::describe(d);
  d.field("size", size);
}

}  // namespace engine
