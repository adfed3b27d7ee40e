/*
 * Turns each gesture into pointer events pushed to the world's input in call order; nothing is
 * kept between calls, so the caller pairs each down with an up of the same finger number.
 */
#include "app/PlayerHands.h"

#include "engine/core/World.h"
#include "engine/services/Input.h"

namespace app {

void PointerHands::tap(engine::World& world, glm::vec2 at) {
  // Both edges go in together, so a tap needs no later call to lift it.
  world.input().pushPointer({engine::PointerPhase::Down, at, 0});
  world.input().pushPointer({engine::PointerPhase::Up, at, 0});
}

void PointerHands::down(engine::World& world, int finger, glm::vec2 at) {
  world.input().pushPointer({engine::PointerPhase::Down, at, finger});
}

void PointerHands::move(engine::World& world, int finger, glm::vec2 at) {
  world.input().pushPointer({engine::PointerPhase::Move, at, finger});
}

void PointerHands::up(engine::World& world, int finger, glm::vec2 at) {
  world.input().pushPointer({engine::PointerPhase::Up, at, finger});
}

}  // namespace app
