#pragma once
// A rectangle `size` across around the object's position plus `offset`, both scaled with the object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};

  void describe(Describer& d) override;
  void bounds(glm::vec2& min, glm::vec2& max) const override;
};

}  // namespace engine
