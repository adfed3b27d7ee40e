/*
 * Follows one pointer from a press inside the circle to its release, and write() turns its offset
 * from centre() into axis values and a knob position. Update writes only on such events, so value_
 * stays as it is while a finger rests. Awake has to run before onEnable, which marks the stick as
 * shown only once it is counted.
 */
#include "kit/joystick/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "kit/joystick/KeyboardAxes.h"

namespace kit {

void VirtualJoystick::describe(engine::Describer& d) {
  d.field("horizontalAxis", horizontalAxis);
  d.field("verticalAxis", verticalAxis);
  d.field("anchor", anchor);
  d.field("radius", radius);
  d.field("deadZone", deadZone);
  d.field("knob", knob);
  d.field("keyboardWhileShown", keyboardWhileShown);
}

void VirtualJoystick::tellKeyboard(void (KeyboardAxes::*change)(const std::string&)) {
  auto* keyboard = world().system<KeyboardAxes>();
  if (!keyboard) return;
  (keyboard->*change)(horizontalAxis);
  // One name for both axes is counted as one stick, not two.
  if (verticalAxis != horizontalAxis) (keyboard->*change)(verticalAxis);
}

void VirtualJoystick::awake() {
  if (!keyboardWhileShown) return;
  countedByKeyboard_ = true;
  tellKeyboard(&KeyboardAxes::addStick);
}

void VirtualJoystick::onDestroy() {
  // The axis names must be the ones awake used, or the stick is removed under another name.
  if (countedByKeyboard_) tellKeyboard(&KeyboardAxes::removeStick);
  countedByKeyboard_ = false;
}

std::string VirtualJoystick::source() const { return "joystick:" + gameObject().name(); }

glm::vec2 VirtualJoystick::centre() const {
  // The fraction is of the part of the screen the HUD is laid out in: the screen less its safe area.
  const glm::vec4 safe = engine::safeRectOf(glm::vec2(world().app().screenSize()), world().app().safeArea());
  return glm::vec2(safe.x, safe.y) + anchor * glm::vec2(safe.z, safe.w);
}

void VirtualJoystick::onEnable() {
  if (countedByKeyboard_) {
    if (auto* keyboard = world().system<KeyboardAxes>()) {
      keyboard->setStickShown(horizontalAxis, true);
      if (verticalAxis != horizontalAxis) keyboard->setStickShown(verticalAxis, true);
    }
  }
  // write() divides by the radius, so zero or less is replaced here first.
  if (radius <= 0.0f) {
    world().log().error("VirtualJoystick on '" + gameObject().name() + "' needs a radius above 0");
    radius = 1.0f;
  }
}

void VirtualJoystick::write(glm::vec2 offset) {
  glm::vec2 v = offset / radius;
  const float len = glm::length(v);
  // With a radius of 120, an offset of 180 to the right has length 1.5 and is cut to 1; one of 6
  // has length 0.05, under a dead zone of 0.1, and reads 0. Values beyond the dead zone are not
  // rescaled: 24 pixels read 0.2.
  if (len > 1.0f) v /= len;
  if (len < deadZone) v = glm::vec2(0.0f);
  value_ = v;
  auto& input = world().input();
  input.setAxis(horizontalAxis, v.x, source());
  input.setAxis(verticalAxis, v.y, source());
  if (auto* k = knob.get()) {
    // The knob stops at the rim but ignores the dead zone, so it also shows small offsets that the
    // axes leave out.
    glm::vec2 shown = offset;
    if (glm::length(shown) > radius) shown = glm::normalize(shown) * radius;
    k->setLocalPosition(glm::vec3(shown, k->localPosition().z));
  }
}

void VirtualJoystick::update() {
  for (const auto& e : world().input().pointerEvents()) {
    const glm::vec2 offset = e.position - centre();
    switch (e.phase) {
      case engine::PointerPhase::Down:
        // A press off centre tilts the stick at once, and other pointers are ignored while one is
        // held.
        if (pointer_ < 0 && glm::length(offset) <= radius) {
          pointer_ = e.pointerId;
          write(offset);
        }
        break;
      case engine::PointerPhase::Move:
        if (e.pointerId == pointer_) write(offset);
        break;
      case engine::PointerPhase::Up:
      case engine::PointerPhase::Cancel:
        if (e.pointerId == pointer_) {
          pointer_ = -1;
          write(glm::vec2(0.0f));
        }
        break;
    }
  }
}

void VirtualJoystick::onDisable() {
  if (countedByKeyboard_) {
    if (auto* keyboard = world().system<KeyboardAxes>()) {
      keyboard->setStickShown(horizontalAxis, false);
      if (verticalAxis != horizontalAxis) keyboard->setStickShown(verticalAxis, false);
    }
  }
  // A finger still down is forgotten: it has to press again once the stick is enabled.
  pointer_ = -1;
  write(glm::vec2(0.0f));
}

}  // namespace kit
