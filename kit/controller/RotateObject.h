#pragma once
// Spins its object (a car's wheel) by `rotationSpeed` degrees per second about its local axes,
// every frame, while `rotating` is on.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace kit {

class RotateObject : public engine::Behaviour {
 public:
  glm::vec3 rotationSpeed{0.0f};
  bool rotating = true;

  void describe(engine::Describer& d) override;
  void update() override;
};

}  // namespace kit
