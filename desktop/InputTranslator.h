#pragma once
// Turns SDL's keyboard, mouse and touch events into the engine's keys, axes and pointer events.
// Keyboard: WASD and the arrows drive "Horizontal" / "Vertical"; Escape (and the phone's back
// key) is Escape. A mouse drag drives the look axes "Mouse X" / "Mouse Y". Mouse buttons and
// fingers become pointer events with the origin at the bottom left, in drawable pixels. Walking by
// touch is the game's own on-screen stick, which reads those pointer events only while it is
// shown; the translator has no stick of its own that would walk while the controls are hidden.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/services/Input.h"

union SDL_Event;

namespace desktop {

class InputTranslator {
 public:
  explicit InputTranslator(engine::Input& input) : input_(input) {}

  // The window's size in SDL's coordinates and the drawable's in pixels.
  void setSizes(glm::ivec2 window, glm::ivec2 drawable);
  // Returns true when the event asked the program to quit (window closed).
  bool handle(const SDL_Event& event);
  // After the frame's events: sets the axes from what is held.
  void endEvents();

  // Look-axis units per pixel the mouse moved in a frame.
  float lookSensitivity = 0.1f;

 private:
  glm::vec2 toPixels(float windowX, float windowY) const;
  glm::vec2 fingerToPixels(float nx, float ny) const;
  void key(engine::Key key, bool down);

  engine::Input& input_;
  glm::ivec2 window_{1280, 720};
  glm::ivec2 drawable_{1280, 720};
  bool held_[static_cast<int>(engine::Key::Count)] = {};
  bool dragging_ = false;
  glm::vec2 lookDelta_{0.0f};
};

}  // namespace desktop
