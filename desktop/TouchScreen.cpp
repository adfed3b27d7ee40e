/*
 * Turns one pointer step into the SDL events of a touch: the emulated mouse events of the finger
 * that owns the mouse, then the finger event itself. send normalizes the position once for both
 * kinds, and pushMouse scales it back to window units. mouseFinger_ carries the ownership from
 * call to call, so a finger must keep its id from Down to Up.
 */
#include "desktop/TouchScreen.h"

#include <SDL.h>
#include <glm/common.hpp>

namespace desktop {

namespace {

// The touch device these fingers are on; any number SDL does not use for its mouse.
constexpr SDL_TouchID kTouchDevice = 1;

// Mouse positions are in window units, which can differ from drawable pixels: normalized (0.25,
// 0.75) in a 400 x 200 window gives (100, 150). Without a window both the position and the window
// id are 0.
void pushMouse(Uint32 type, SDL_Window* window, glm::vec2 normalized) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(normalized.x * static_cast<float>(w));
  const int y = static_cast<int>(normalized.y * static_cast<float>(h));
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window ? SDL_GetWindowID(window) : 0;
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = window ? SDL_GetWindowID(window) : 0;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

}  // namespace

void TouchScreen::send(engine::PointerPhase phase, std::int64_t finger, glm::vec2 at, glm::ivec2 drawable) {
  // At least 1 each way, so an empty drawable does not divide by zero.
  const glm::vec2 size = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
  // SDL's touch coordinates run from 0 to 1, y downwards.
  const glm::vec2 normalized = glm::clamp(glm::vec2(at.x / size.x, 1.0f - at.y / size.y), 0.0f, 1.0f);
  SDL_Window* window = SDL_GL_GetCurrentWindow();

  // As SDL does: the mouse events it makes of a touch come before the finger's own.
  if (SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE)) {
    if (phase == engine::PointerPhase::Down && !mouseFinger_) {
      mouseFinger_ = finger;
      pushMouse(SDL_MOUSEMOTION, window, normalized);
      pushMouse(SDL_MOUSEBUTTONDOWN, window, normalized);
    } else if (mouseFinger_ == finger && phase == engine::PointerPhase::Move) {
      pushMouse(SDL_MOUSEMOTION, window, normalized);
    } else if (mouseFinger_ == finger && phase == engine::PointerPhase::Up) {
      pushMouse(SDL_MOUSEBUTTONUP, window, normalized);
      // Another finger still down does not inherit the mouse; the next Down takes it.
      mouseFinger_.reset();
    }
  }

  SDL_Event e{};
  e.type = phase == engine::PointerPhase::Down ? SDL_FINGERDOWN
           : phase == engine::PointerPhase::Up ? SDL_FINGERUP
                                               : SDL_FINGERMOTION;
  e.tfinger.touchId = kTouchDevice;
  e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
  e.tfinger.x = normalized.x;
  e.tfinger.y = normalized.y;
  e.tfinger.pressure = phase == engine::PointerPhase::Up ? 0.0f : 1.0f;
  e.tfinger.windowID = window ? SDL_GetWindowID(window) : 0;
  SDL_PushEvent(&e);
}

}  // namespace desktop
