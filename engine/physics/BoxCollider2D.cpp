/*
 * Describes the rectangle and computes its world box from position and scale; rotation plays no
 * part.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::describe(Describer& d) {
  Collider2D::describe(d);
  d.field("size", size);
}

void BoxCollider2D::bounds(glm::vec2& min, glm::vec2& max) const {
  const glm::vec3 p = transform().position();
  const glm::vec3 s = transform().worldScale();
  const glm::vec2 scale(s.x, s.y);
  const glm::vec2 c = glm::vec2(p.x, p.y) + offset * scale;
  // The absolute value keeps min from passing max under a mirroring scale: size 2 at scale -3
  // gives half 3.
  const glm::vec2 half = glm::abs(size * scale) * 0.5f;
  min = c - half;
  max = c + half;
}

}  // namespace engine
