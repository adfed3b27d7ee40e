#pragma once
// An on-screen stick: a circle on the screen that a pointer grabs and drags. The drag offset,
// divided by the radius and kept inside the unit circle, becomes two named axes under the input
// source "joystick:<object name>". Releasing the pointer (or its being taken away), or disabling
// the stick, sets both to 0.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace kit {

class KeyboardAxes;

class VirtualJoystick : public engine::Behaviour {
 public:
  // Authored.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  glm::vec2 anchor{0.15f, 0.2f};  // centre as a fraction of the screen less its safe area, from the bottom left
  float radius = 120.0f;          // pixels
  float deadZone = 0.1f;          // fraction of the radius that still reads as 0
  engine::Ref<engine::Transform> knob;  // optional: its local x / y follow the drag, in pixels
  // The desktop keyboard stands in for this stick: its keys drive the same axes only while a
  // stick for them is shown (see KeyboardAxes).
  bool keyboardWhileShown = true;

  void describe(engine::Describer& d) override;
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  glm::vec2 centre() const;
  glm::vec2 value() const { return value_; }
  bool held() const { return pointer_ >= 0; }

 private:
  void write(glm::vec2 offsetPixels);
  std::string source() const;

  void tellKeyboard(void (KeyboardAxes::*change)(const std::string&));

  bool countedByKeyboard_ = false;
  int pointer_ = -1;
  glm::vec2 value_{0.0f};
};

}  // namespace kit
