#include "kit/controller/RotateObject.h"

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace kit {

void RotateObject::describe(engine::Describer& d) {
  d.field("rotationSpeed", rotationSpeed);
  d.field("rotating", rotating);
}

void RotateObject::update() {
  if (!rotating) return;
  const glm::vec3 step = rotationSpeed * world().time().deltaTime();
  if (step == glm::vec3(0.0f)) return;
  // Composed onto the current rotation so a wheel keeps turning past 360 without Euler flips.
  transform().setLocalRotation(transform().localRotation() * engine::quatFromEuler(step));
}

}  // namespace kit
