/*
 * Raises an event when a tagged object enters the volume, but ignores a walker that is not heading
 * for it fast enough. A tagged object without a walker's controller counts at any speed.
 */
#include "game/city/BumpTrigger.h"

#include <glm/geometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "kit/controller/ThirdPersonController.h"

namespace game {

void BumpTrigger::describe(engine::Describer& d) {
  d.field("bumperTag", bumperTag);
  d.field("minBumpSpeed", minBumpSpeed);
  d.field("onBump", onBump);
}

void BumpTrigger::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& bumper = other.gameObject();
  if (!bumper.hasTag(bumperTag)) return;
  if (const auto* walker = bumper.getComponent<kit::ThirdPersonController>()) {
    glm::vec3 towards = transform().position() - bumper.transform().position();
    towards.y = 0.0f;
    const float length = glm::length(towards);
    // Only the velocity's share along the flat direction to the volume counts: 2 m/s at 60 degrees
    // off gives 1 m/s, and moving away gives a negative value. At almost no distance there is no
    // direction to divide out, so the full speed is used.
    const float speed = length > 1e-4f ? glm::dot(walker->velocity(), towards / length) : glm::length(walker->velocity());
    if (speed < minBumpSpeed) return;
  }
  onBump.invoke();
}

}  // namespace game
