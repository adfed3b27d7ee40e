/*
 * Passes each gesture to the SDL touch screen as pointer phases, with the screen size read anew
 * for each call, and counts taps and strokes apart.
 */
#include "app/TouchHands.h"

#include "engine/core/World.h"

namespace app {

namespace {

// A tap's own finger, apart from the numbers the held fingers use.
constexpr int kTapFinger = 100;

}  // namespace

// Both phases go out in one call under kTapFinger, so a tap does not lift a finger held under
// another number.
void TouchHands::tap(engine::World& world, glm::vec2 at) {
  const glm::ivec2 screen = world.app().screenSize();
  screen_.send(engine::PointerPhase::Down, kTapFinger, at, screen);
  screen_.send(engine::PointerPhase::Up, kTapFinger, at, screen);
  ++taps_;
}

// A stroke counts once, when its finger lands; moves and the lift add nothing.
void TouchHands::down(engine::World& world, int finger, glm::vec2 at) {
  screen_.send(engine::PointerPhase::Down, finger, at, world.app().screenSize());
  ++strokes_;
}

void TouchHands::move(engine::World& world, int finger, glm::vec2 at) {
  screen_.send(engine::PointerPhase::Move, finger, at, world.app().screenSize());
}

void TouchHands::up(engine::World& world, int finger, glm::vec2 at) {
  screen_.send(engine::PointerPhase::Up, finger, at, world.app().screenSize());
}

}  // namespace app
