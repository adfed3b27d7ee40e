/*
 * Moves its object on a sine wave around its starting local position, and switches it off once the
 * container is used.
 */
#include "game/player/ContainerMarker.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/GarbageItemContainer.h"

namespace game {

void ContainerMarker::describe(engine::Describer& d) {
  d.field("container", container, engine::kRequired);
  d.field("bobHeight", bobHeight);
  d.field("bobSpeed", bobSpeed);
}

void ContainerMarker::start() { rest_ = transform().localPosition(); }

void ContainerMarker::update() {
  if (container->isUsed) {
    gameObject().setActive(false);
    return;
  }
  // Wrapped at one full turn, so the phase stays small and keeps its float precision over a long
  // day.
  phase_ = std::fmod(phase_ + bobSpeed * world().time().deltaTime(), 6.2831853f);
  transform().setLocalPosition(rest_ + glm::vec3(0.0f, bobHeight * std::sin(phase_), 0.0f));
}

}  // namespace game
