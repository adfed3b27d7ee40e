#pragma once
// A touch screen's events for a window with no touch device (a virtual display has none): what
// SDL queues when a finger goes down, moves and lifts, so that they reach the game the way a
// phone's do, through the window's event loop and its InputTranslator. That includes the mouse
// events SDL makes of the first finger on the screen (marked as coming from touch), which the
// translator must not take for a second press.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/services/Input.h"

namespace desktop {

class TouchScreen {
 public:
  // `at` in drawable pixels with the origin at the bottom left (the engine's pointer
  // coordinates), `drawable` the window's drawable size; points off the screen are kept at its
  // edge, as a finger cannot leave it. The events are read with the next SDL_PollEvent.
  void send(engine::PointerPhase phase, std::int64_t finger, glm::vec2 at, glm::ivec2 drawable);

 private:
  // The finger SDL makes the mouse of: the first down while no other was.
  std::optional<std::int64_t> mouseFinger_;
};

}  // namespace desktop
