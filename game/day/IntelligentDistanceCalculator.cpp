/*
 * Each update measures from the camera to the target, projects the target into the view, and shows
 * either the arrow or the destination marker while hiding the other. Distances become text through
 * distanceLabel, which rounds them and keeps the last localized string. With no target set, update
 * leaves the display as it stands.
 */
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
#include "engine/ui/TextCatalog.h"

namespace game {

void IntelligentDistanceCalculator::describe(engine::Describer& d) {
  d.field("playerCamera", playerCamera, engine::kRequired);
  // Empty until the day's driver hands over a coin day's target; item days leave it so.
  d.field("targetDestination", targetDestination);
  d.field("arrow2D_Object", arrow2D_Object, engine::kRequired);
  d.field("arrowImage", arrowImage, engine::kRequired);
  d.field("destinatonImage", destinatonImage, engine::kRequired);
  d.field("distanceWithArrow_Text", distanceWithArrow_Text, engine::kRequired);
  d.field("distanceOnDestination_Text", distanceOnDestination_Text, engine::kRequired);
}

long IntelligentDistanceCalculator::roundHalfToEven(float value) {
  const double v = value;
  const double lower = std::floor(v);
  const double fraction = v - lower;
  if (fraction > 0.5) return static_cast<long>(lower) + 1;
  if (fraction < 0.5) return static_cast<long>(lower);
  // Exact halves land here: 2.5 stays at 2, while 3.5 has the odd floor 3 and goes up to 4.
  const long even = static_cast<long>(lower);
  return (even % 2 == 0) ? even : even + 1;
}

const std::string& IntelligentDistanceCalculator::distanceLabel(float distance) {
  const long metres = roundHalfToEven(distance);
  const auto* catalog = world().system<engine::TextCatalog>();
  const std::uint64_t revision = catalog ? catalog->revision() : 0;
  // The empty check forces the first lookup, since a distance of 0 with revision 0 would match the
  // initial cached values.
  if (label_.empty() || metres != labelMetres_ || revision != labelRevision_) {
    label_ = engine::localized(world(), "pointer.metres", std::vector<std::string>{std::to_string(metres)});
    labelMetres_ = metres;
    labelRevision_ = revision;
  }
  return label_;
}

void IntelligentDistanceCalculator::update() {
  engine::Transform* target = targetDestination.get();
  if (!target) return;
  engine::Transform* eye = playerCamera.get();
  // The load sees that a transform is set, not that it carries a camera.
  engine::Camera* camera = eye->gameObject().getComponent<engine::Camera>();
  if (!camera) {
    world().log().error("IntelligentDistanceCalculator: playerCamera \"" + eye->gameObject().name() + "\" has no Camera");
    return;
  }
  const glm::vec3 targetPosition = target->position();
  totalDistance = glm::distance(eye->position(), targetPosition);
  const glm::vec3 viewport = camera->worldToViewportPoint(targetPosition);
  // Only the horizontal fraction and the depth are tested; a depth under 1 selects the arrow even
  // when x lies within the view.
  const bool offScreen = viewport.x < 0.0f || viewport.x > 1.0f || viewport.z < 1.0f;

  if (offScreen) {
    arrowImage->gameObject().setActive(true);
    distanceWithArrow_Text->gameObject().setActive(true);
    destinatonImage->gameObject().setActive(false);
    const glm::vec3 local = eye->worldToLocalPoint(targetPosition);
    // Bearing in the camera's own axes, in degrees (57.29578 per radian), taken from a point 3
    // units along its z axis: local x 3 and z 6 give atan2(3, 3), or 45.
    const float angle = std::atan2(local.x, local.z - 3.0f) * 57.29578f;
    arrow2D_Object->transform().setLocalEulerAngles({0.0f, 180.0f, angle});
    distanceWithArrow_Text->setText(distanceLabel(totalDistance));
    return;
  }

  destinatonImage->gameObject().setActive(true);
  arrowImage->gameObject().setActive(false);
  // Closer than 3 units the marker stays but its number gives way to a blank.
  distanceOnDestination_Text->setText(totalDistance < 3.0f ? " " : distanceLabel(totalDistance));
  distanceWithArrow_Text->gameObject().setActive(false);
  destinationPosition = camera->worldToScreenPoint(targetPosition);
  // Lifted by 50 to sit above the projected point; destinationPosition keeps the unlifted one.
  destinatonImage->transform().setPosition({destinationPosition.x, destinationPosition.y + 50.0f, 0.0f});
}

}  // namespace game
