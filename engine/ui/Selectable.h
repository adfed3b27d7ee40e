#pragma once
// A control that takes the pointer: buttons, toggles, scroll bars, sliders. The UI system hands
// it the pointer when the topmost pointer-taking graphic under the pointer is on its object or below
// it. A control that is not interactable still takes the pointer (nothing below it is reached)
// but does nothing with it.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  void describe(Describer& d) override;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Held down by a pointer right now.
  bool isPressed() const { return pressed_; }

  // Pointer handling, called by the UI system with screen positions in pixels.
  virtual void pointerDown(glm::vec2 /*screen*/) { pressed_ = true; }
  virtual void drag(glm::vec2 /*screen*/) {}
  virtual void pointerUp(glm::vec2 /*screen*/) { pressed_ = false; }
  // A press released over the same control.
  virtual void click() {}
  // Controls that follow a dragging pointer themselves (scroll bars, sliders) keep the drag
  // from the scroll view around them.
  virtual bool followsDrag() const { return false; }

 protected:
  Selectable() = default;
  void onDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
