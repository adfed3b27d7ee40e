/*
 * Lists the shape's fields for a describer; the numbers paired with names must match the order of
 * Primitive's enumerators.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Describe.h"

namespace engine {

void ShapeRenderer::describe(Describer& d) {
  d.enumField("primitive", primitive,
              {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
  d.field("color", color);
  d.field("texture", texture);
  d.field("lit", lit);
}

}  // namespace engine
