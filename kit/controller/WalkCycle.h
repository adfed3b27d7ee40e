#pragma once
// Swings a walker's limbs while it moves: plays a looping clip of a legacy Animation at a speed
// that follows how fast the object moves over the ground (a clip made for `strideSpeed` metres
// per second plays at 1 then), and when the walker stops, puts the clip's first pose back (the
// clip starts and ends on the rest pose) and stops it. Whatever moves the object (the player's
// controller, an AI, a path follower) drives it; a walker that stands still is left alone, so
// other clips (sitting, giving) may pose the same limbs.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace kit {

class WalkCycle : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> animation;  // empty: the first on the object or below
  std::string clip;                          // empty: the animation's default clip
  float strideSpeed = 1.2f;                  // metres per second at which the clip plays at speed 1
  float minSpeed = 0.15f;                    // slower than this counts as standing

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  bool walking() const { return walking_; }
  float groundSpeed() const { return speed_; }

 private:
  void rest();
  std::string clipName() const;
  glm::vec3 last_{0.0f};
  bool seen_ = false;
  bool walking_ = false;
  float speed_ = 0.0f;
};

}  // namespace kit
