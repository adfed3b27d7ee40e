/*
 * Eases the camera towards currentView on each physics step. start() takes the first view,
 * MoveToTarget only changes the goal, and fixedUpdate covers a share of the remaining way, so a
 * new view is approached in a glide that slows as it nears.
 */
#include "game/day/CameraViewGamepLay.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void CameraViewGamepLay::describe(engine::Describer& d) {
  d.field("views", views, engine::kRequired);
  d.field("transitionSpeed", transitionSpeed);
  d.op("MoveToTarget", &CameraViewGamepLay::MoveToTarget);
}

void CameraViewGamepLay::start() { currentView = views.front(); }

void CameraViewGamepLay::MoveToTarget(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= views.size()) {
    world().log().error("CameraViewGamepLay.MoveToTarget: there is no view " + std::to_string(i) + " (it has " +
                        std::to_string(views.size()) + ")");
    return;
  }
  currentView = views[static_cast<std::size_t>(i)];
}

// Brings the difference into -180 to 180 before easing. From 350 to 10 it is -340, then 20, so
// halfway gives 360 and not 180; the result is not wrapped back below 360.
float CameraViewGamepLay::lerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void CameraViewGamepLay::fixedUpdate() {
  // No view before the first frame, or the one approached was destroyed: stay where it is.
  engine::Transform* target = currentView.get();
  if (!target) return;
  // At speed 5 a step of 0.02 seconds covers a tenth of what is left; the clamp keeps a long step
  // from overshooting the view.
  const float t = std::clamp(world().time().deltaTime() * transitionSpeed, 0.0f, 1.0f);
  engine::Transform& self = transform();
  self.setPosition(glm::mix(self.position(), target->position(), t));
  const glm::vec3 from = self.eulerAngles(), to = target->eulerAngles();
  self.setEulerAngles({lerpAngle(from.x, to.x, t), lerpAngle(from.y, to.y, t), lerpAngle(from.z, to.z, t)});
}

}  // namespace game
