#pragma once
// Glides its object (a camera) towards one of the authored viewpoints and keeps easing it there
// every physics step; a scene control picks the viewpoint by index.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CameraViewGamepLay : public engine::Behaviour {
 public:
  // Set on the scene object.
  std::vector<engine::Ref<engine::Transform>> views;
  float transitionSpeed = 0.0f;  // times the step time: the fraction of the way eased per step

  engine::Ref<engine::Transform> currentView;

  void describe(engine::Describer& d) override;
  void start() override;
  void fixedUpdate() override;

  void MoveToTarget(int i);

  // The angle `t` of the way from `from` to `to` (degrees), the shorter way round.
  static float lerpAngle(float from, float to, float t);
};

}  // namespace game
