/*
 * Passes SDL events on to the engine's input in two steps. handle() takes one event at a time and
 * forwards key and pointer changes at once, while noting held keys and summing drag movement.
 * endEvents() then turns those notes into axis values, so it belongs after the frame's last event.
 * Positions depend on the sizes last given to setSizes().
 */
#include "desktop/InputTranslator.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/common.hpp>

namespace desktop {

namespace {

std::optional<engine::Key> mapKey(SDL_Keycode sym) {
  using engine::Key;
  // Letters and digits are mapped by offset, which relies on the engine's keys standing in the
  // same unbroken order: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}


}  // namespace

void InputTranslator::setSizes(glm::ivec2 window, glm::ivec2 drawable) {
  // At least 1 each way, so a window reported with zero size cannot cause a division by zero in
  // toPixels().
  window_ = glm::max(window, glm::ivec2(1));
  drawable_ = glm::max(drawable, glm::ivec2(1));
}

// Scales to drawable pixels and flips y, as SDL counts from the top. With a 1280x720 window and a
// 2560x1440 drawable, (100, 50) becomes (200, 1340).
glm::vec2 InputTranslator::toPixels(float x, float y) const {
  const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
  return {x * scale.x, static_cast<float>(drawable_.y) - y * scale.y};
}

// SDL gives finger positions as fractions of the window, so only the drawable size matters: ny
// 0.25 on a height of 720 gives y = 540.
glm::vec2 InputTranslator::fingerToPixels(float nx, float ny) const {
  return {nx * static_cast<float>(drawable_.x), (1.0f - ny) * static_cast<float>(drawable_.y)};
}

void InputTranslator::key(engine::Key k, bool down) {
  held_[static_cast<int>(k)] = down;
  if (down) input_.pressKey(k);
  else input_.releaseKey(k);
}

bool InputTranslator::handle(const SDL_Event& e) {
  using engine::PointerEvent;
  using engine::PointerPhase;
  switch (e.type) {
    case SDL_QUIT: return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key counts as one press.
      if (e.key.repeat) break;
      if (auto k = mapKey(e.key.keysym.sym)) key(*k, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id. They are skipped because the
      // finger cases below already handle them, and one touch would otherwise arrive as two
      // pointers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      dragging_ = e.type == SDL_MOUSEBUTTONDOWN;
      input_.pushPointer(PointerEvent{dragging_ ? PointerPhase::Down : PointerPhase::Up,
                                      toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !dragging_) break;
      // Summed, since one frame can bring several motion events. SDL's yrel grows downwards, so it
      // is negated to make an upward drag positive.
      lookDelta_ += glm::vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
      input_.pushPointer(PointerEvent{PointerPhase::Move,
                                      toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const glm::vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
      const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
      const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP   ? PointerPhase::Up
                                                            : PointerPhase::Move;
      // Mouse pointers are 0; fingers count from 1.
      input_.pushPointer(PointerEvent{phase, p, static_cast<int>(finger & 0x7fffffff) + 1});
      break;
    }
    default: break;
  }
  return false;
}

void InputTranslator::endEvents() {
  using engine::Key;
  auto held = [this](Key k) { return held_[static_cast<int>(k)]; };
  // Each side counts once however many of its keys are held: D with Right gives 1, D with A gives
  // 0.
  const float h = static_cast<float>((held(Key::D) || held(Key::Right)) - (held(Key::A) || held(Key::Left)));
  const float v = static_cast<float>((held(Key::W) || held(Key::Up)) - (held(Key::S) || held(Key::Down)));
  input_.setAxis("Horizontal", h, "keyboard");
  input_.setAxis("Vertical", v, "keyboard");
  input_.setAxis("Mouse X", lookDelta_.x * lookSensitivity, "mouse");
  input_.setAxis("Mouse Y", lookDelta_.y * lookSensitivity, "mouse");
  // Cleared so that a frame without dragging sets the look axes back to 0.
  lookDelta_ = glm::vec2(0.0f);
}

}  // namespace desktop
