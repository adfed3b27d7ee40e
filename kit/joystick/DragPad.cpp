#include "kit/joystick/DragPad.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/joystick/KeyboardAxes.h"

namespace kit {

void DragPad::describe(engine::Describer& d) {
  d.field("horizontalAxis", horizontalAxis);
  d.field("verticalAxis", verticalAxis);
  d.field("areaMin", areaMin);
  d.field("areaMax", areaMax);
  d.field("scale", scale);
  d.field("keyboardWhileShown", keyboardWhileShown);
}

std::string DragPad::source() const { return "dragpad:" + gameObject().name(); }

void DragPad::tellKeyboard(void (KeyboardAxes::*change)(const std::string&)) {
  auto* keyboard = world().system<KeyboardAxes>();
  if (!keyboard) return;
  (keyboard->*change)(horizontalAxis);
  if (verticalAxis != horizontalAxis) (keyboard->*change)(verticalAxis);
}

void DragPad::showToKeyboard(bool shown) {
  if (!countedByKeyboard_) return;
  auto* keyboard = world().system<KeyboardAxes>();
  if (!keyboard) return;
  keyboard->setStickShown(horizontalAxis, shown);
  if (verticalAxis != horizontalAxis) keyboard->setStickShown(verticalAxis, shown);
}

void DragPad::awake() {
  if (!keyboardWhileShown) return;
  countedByKeyboard_ = true;
  tellKeyboard(&KeyboardAxes::addStick);
}

void DragPad::onDestroy() {
  if (countedByKeyboard_) tellKeyboard(&KeyboardAxes::removeStick);
  countedByKeyboard_ = false;
}

void DragPad::onEnable() {
  showToKeyboard(true);
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) {
    world().log().error("DragPad on '" + gameObject().name() + "' has a scale that is not a number; using 1");
    scale = glm::vec2(1.0f);
  }
}

void DragPad::onDisable() {
  showToKeyboard(false);
  pointer_ = -1;
  owed_ = glm::vec2(0.0f);
  write(glm::vec2(0.0f));
}

bool DragPad::inside(glm::vec2 p) const {
  const glm::vec2 screen(world().app().screenSize());
  const glm::vec2 lo = areaMin * screen;
  const glm::vec2 hi = areaMax * screen;
  return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

void DragPad::write(glm::vec2 v) {
  value_ = v;
  auto& input = world().input();
  input.setAxis(horizontalAxis, v.x, source());
  input.setAxis(verticalAxis, v.y, source());
}

void DragPad::update() {
  const float height = static_cast<float>(std::max(world().app().screenSize().y, 1));
  glm::vec2 moved(0.0f);
  for (const auto& e : world().input().pointerEvents()) {
    switch (e.phase) {
      case engine::PointerPhase::Down:
        if (pointer_ < 0 && inside(e.position)) {
          pointer_ = e.pointerId;
          last_ = e.position;
        }
        break;
      case engine::PointerPhase::Move:
        if (e.pointerId == pointer_) {
          moved += e.position - last_;
          last_ = e.position;
        }
        break;
      case engine::PointerPhase::Up:
        if (e.pointerId == pointer_) {
          moved += e.position - last_;
          pointer_ = -1;
        }
        break;
    }
  }
  owed_ += moved / height * scale;
  const glm::vec2 now = glm::clamp(owed_, glm::vec2(-1.0f), glm::vec2(1.0f));
  owed_ -= now;
  write(now);
}

}  // namespace kit
