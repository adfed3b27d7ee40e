#pragma once
// A box around `center`, `size` across in the object's local axes (scaled with the object).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  void describe(Describer& d) override;
  ColliderShape shape() const override { return {ColliderShape::Kind::Box, size, 1}; }
};

}  // namespace engine
