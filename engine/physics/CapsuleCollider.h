#pragma once
// A capsule around `center`: `height` is the full length including both caps, along the local
// axis `direction` (0 = x, 1 = y, 2 = z). A height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void describe(Describer& d) override;
  ColliderShape shape() const override {
    return {ColliderShape::Kind::Capsule, glm::vec3(radius, height, 0.0f), direction};
  }
};

}  // namespace engine
