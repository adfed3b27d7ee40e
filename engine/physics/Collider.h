#pragma once
// A 3D collision volume on its object. Solid colliders block queries (the character controller's
// sweeps); trigger colliders report enter / stay / exit to the behaviours of both objects of a
// pair, when at least one side moves with a MovingBody. See engine/physics/README.md for the rules.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;
class MovingBody;

// The shape of a collider in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind : std::uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};  // box: size; sphere: (radius, -, -); capsule: (radius, height, -)
  int axis = 1;          // capsule: 0 = x, 1 = y, 2 = z

  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
 public:
  // Changes to these fields are picked up at the next physics step.
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's local space, scaled with it

  void describe(Describer& d) override;

  virtual ColliderShape shape() const = 0;

  // The body this collider moves with: a MovingBody on its object or the nearest ancestor
  // holding one (active and enabled), or nullptr for a static collider.
  MovingBody* movingBody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  std::uint32_t slot_ = UINT32_MAX;  // index in the physics world's table while it knows this collider
};

}  // namespace engine
