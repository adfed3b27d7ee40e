#pragma once
// A sphere around `center`. Under a non-uniform scale the largest axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  void describe(Describer& d) override;
  ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, glm::vec3(radius, 0.0f, 0.0f), 1}; }
};

}  // namespace engine
