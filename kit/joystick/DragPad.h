#pragma once
// A screen rectangle that turns a drag inside it into two named axes: each frame, how far the
// held pointer moved since the last frame, times `scale` per axis (0 on a frame it did not
// move; a negative scale turns that axis round). The rectangle is the pad's own RectTransform
// when it has one (laid out like the UI around it, inside the safe area), and the move is then
// counted in heights of that rectangle, so a picture drawn in it follows the finger on any
// screen shape; without one it is areaMin..areaMax of the screen, the move in screen heights.
// An axis reads -1..1: a quicker move is paid out over the following frames, so none of it is
// lost. What reads the axes moves by the drag, so a picture can follow the finger without a
// stick drawn on it. Writes under the input source "dragpad:<object name>".
// With `keyboardWhileShown` the desktop keys for the same axes work only while the pad is
// active, as they do for a shown stick (KeyboardAxes).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace kit {

class KeyboardAxes;

class DragPad : public engine::Behaviour {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Without a RectTransform: the rectangle's corners as fractions of the screen, from the bottom left.
  glm::vec2 areaMin{0.0f, 0.0f};
  glm::vec2 areaMax{1.0f, 1.0f};
  glm::vec2 scale{1.0f, 1.0f};
  bool keyboardWhileShown = true;

  void describe(engine::Describer& d) override;
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  bool held() const { return pointer_ >= 0; }
  glm::vec2 value() const { return value_; }

 private:
  // The rectangle in screen pixels (x, y from the bottom left, width, height), and the height a
  // move is counted in.
  glm::vec4 area(float& unit) const;
  void write(glm::vec2 value);
  void tellKeyboard(void (KeyboardAxes::*change)(const std::string&));
  void showToKeyboard(bool shown);
  std::string source() const;

  bool countedByKeyboard_ = false;
  int pointer_ = -1;
  glm::vec2 last_{0.0f};
  glm::vec2 value_{0.0f};
  glm::vec2 owed_{0.0f};  // drag not yet handed over
};

}  // namespace kit
