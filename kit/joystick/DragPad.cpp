/*
 * Adds up the held pointer's movement over a frame's events as a debt, and each update pays out at
 * most 1 per axis of it through write(). The pad is counted in and out of KeyboardAxes by awake
 * and onDestroy, and marked shown or hidden by onEnable and onDisable. Awake has to run before
 * onEnable, because showToKeyboard() does nothing until countedByKeyboard_ is set.
 */
#include "kit/joystick/DragPad.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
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
  // Remembered apart from keyboardWhileShown, so that changing the option later cannot unbalance
  // the add and its remove.
  countedByKeyboard_ = true;
  tellKeyboard(&KeyboardAxes::addStick);
}

void DragPad::onDestroy() {
  if (countedByKeyboard_) tellKeyboard(&KeyboardAxes::removeStick);
  countedByKeyboard_ = false;
}

void DragPad::onEnable() {
  showToKeyboard(true);
  // A NaN or infinity would stay in owed_ for good, since subtracting the paid part never clears
  // it.
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) {
    world().log().error("DragPad on '" + gameObject().name() + "' has a scale that is not a number; using 1");
    scale = glm::vec2(1.0f);
  }
}

void DragPad::onDisable() {
  showToKeyboard(false);
  pointer_ = -1;
  // Drops the unpaid drag, which would otherwise come out when the pad is next enabled.
  owed_ = glm::vec2(0.0f);
  write(glm::vec2(0.0f));
}

glm::vec4 DragPad::area(float& unit) const {
  if (const auto* rt = getComponent<engine::RectTransform>()) {
    const engine::Rect r = rt->screenRect();
    // update() divides by this, so a flat rectangle counts as 1 pixel high.
    unit = std::max(r.height, 1.0f);
    return {r.x, r.y, r.width, r.height};
  }
  const glm::vec2 screen(world().app().screenSize());
  unit = std::max(screen.y, 1.0f);
  const glm::vec2 lo = areaMin * screen;
  const glm::vec2 hi = areaMax * screen;
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DragPad::write(glm::vec2 v) {
  value_ = v;
  auto& input = world().input();
  input.setAxis(horizontalAxis, v.x, source());
  input.setAxis(verticalAxis, v.y, source());
}

void DragPad::update() {
  float height = 1.0f;
  const glm::vec4 r = area(height);
  const auto inside = [&r](glm::vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w; };
  glm::vec2 moved(0.0f);
  for (const auto& e : world().input().pointerEvents()) {
    switch (e.phase) {
      case engine::PointerPhase::Down:
        // Only the press has to be inside; a held drag goes on counting beyond the edge.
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
          // Up still counts its last stretch, while Cancel keeps only what earlier events added.
          moved += e.position - last_;
          pointer_ = -1;
        }
        break;
      case engine::PointerPhase::Cancel:
        if (e.pointerId == pointer_) pointer_ = -1;
        break;
    }
  }
  // With a height of 200 and a scale of 1, a 300 pixel move owes 1.5: this frame writes 1 and the
  // next, without movement, 0.5.
  owed_ += moved / height * scale;
  const glm::vec2 now = glm::clamp(owed_, glm::vec2(-1.0f), glm::vec2(1.0f));
  owed_ -= now;
  write(now);
}

}  // namespace kit
