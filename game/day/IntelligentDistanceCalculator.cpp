#include "game/day/IntelligentDistanceCalculator.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneRefs.h"

namespace game {

namespace {

template <class T>
void showObjectOf(const engine::Ref<T>& ref, bool active, engine::Log& log, const char* field) {
  if (T* component = need(ref, log, field)) component->gameObject().setActive(active);
}

}  // namespace

void IntelligentDistanceCalculator::describe(engine::Describer& d) {
  d.field("playerCamera", playerCamera);
  d.field("targetDestination", targetDestination);
  d.field("arrow2D_Object", arrow2D_Object);
  d.field("arrowImage", arrowImage);
  d.field("destinatonImage", destinatonImage);
  d.field("distanceWithArrow_Text", distanceWithArrow_Text);
  d.field("distanceOnDestination_Text", distanceOnDestination_Text);
}

long IntelligentDistanceCalculator::roundHalfToEven(float value) {
  const double v = value;
  const double lower = std::floor(v);
  const double fraction = v - lower;
  if (fraction > 0.5) return static_cast<long>(lower) + 1;
  if (fraction < 0.5) return static_cast<long>(lower);
  const long even = static_cast<long>(lower);
  return (even % 2 == 0) ? even : even + 1;
}

std::string IntelligentDistanceCalculator::distanceLabel(float distance) {
  return std::to_string(roundHalfToEven(distance)) + "米";
}

void IntelligentDistanceCalculator::update() {
  engine::Transform* target = targetDestination.get();
  if (!target) return;
  engine::Log& log = world().log();
  engine::Transform* eye = need(playerCamera, log, "IntelligentDistanceCalculator.playerCamera");
  if (!eye) return;
  engine::Camera* camera = eye->gameObject().getComponent<engine::Camera>();
  if (!camera) {
    log.error("IntelligentDistanceCalculator: playerCamera \"" + eye->gameObject().name() + "\" has no Camera");
    return;
  }
  const glm::vec3 targetPosition = target->position();
  totalDistance = glm::distance(eye->position(), targetPosition);
  const glm::vec3 viewport = camera->worldToViewportPoint(targetPosition);
  const bool offScreen = viewport.x < 0.0f || viewport.x > 1.0f || viewport.z < 1.0f;

  if (offScreen) {
    showObjectOf(arrowImage, true, log, "IntelligentDistanceCalculator.arrowImage");
    showObjectOf(distanceWithArrow_Text, true, log, "IntelligentDistanceCalculator.distanceWithArrow_Text");
    showObjectOf(destinatonImage, false, log, "IntelligentDistanceCalculator.destinatonImage");
    const glm::vec3 local = eye->worldToLocalPoint(targetPosition);
    const float angle = std::atan2(local.x, local.z - 3.0f) * 57.29578f;
    if (engine::GameObject* arrow = need(arrow2D_Object, log, "IntelligentDistanceCalculator.arrow2D_Object"))
      arrow->transform().setLocalEulerAngles({0.0f, 180.0f, angle});
    if (engine::Text* label = need(distanceWithArrow_Text, log, "IntelligentDistanceCalculator.distanceWithArrow_Text"))
      label->setText(distanceLabel(totalDistance));
    return;
  }

  showObjectOf(destinatonImage, true, log, "IntelligentDistanceCalculator.destinatonImage");
  showObjectOf(arrowImage, false, log, "IntelligentDistanceCalculator.arrowImage");
  if (engine::Text* label =
          need(distanceOnDestination_Text, log, "IntelligentDistanceCalculator.distanceOnDestination_Text"))
    label->setText(totalDistance < 3.0f ? " " : distanceLabel(totalDistance));
  showObjectOf(distanceWithArrow_Text, false, log, "IntelligentDistanceCalculator.distanceWithArrow_Text");
  destinationPosition = camera->worldToScreenPoint(targetPosition);
  if (engine::Image* marker = need(destinatonImage, log, "IntelligentDistanceCalculator.destinatonImage"))
    marker->transform().setPosition({destinationPosition.x, destinationPosition.y + 50.0f, 0.0f});
}

}  // namespace game
