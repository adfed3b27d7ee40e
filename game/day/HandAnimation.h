#pragma once
// The tutorial's hand: glides to its target, rests there, jumps back and goes again, for as long
// as it is shown.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class HandAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  glm::vec3 startingPostion{0.0f};

  void describe(engine::Describer& d) override;
  void start() override;
  // A hand shown again starts its loop again from where it began.
  void onEnable() override;
  void onDisable() override;

  engine::Routine MoveHand();

 private:
  bool started_ = false;
  kit::TweenHandle tween_;
};

}  // namespace game
