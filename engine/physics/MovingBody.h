#pragma once
// Marks an object that moves: its colliders (and those of its children without a body of their
// own) count as moving for trigger pairs, and never report contacts with each other. Bodies are
// kinematic: whatever moves the transform (a character controller, a path follower) moves them;
// the physics world simulates no forces.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;

class MovingBody : public Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  std::uint32_t serial_ = 0;  // given by the physics world the first time it sees this body
};

}  // namespace engine
