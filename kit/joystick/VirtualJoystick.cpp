#include "kit/joystick/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kit {

void VirtualJoystick::describe(engine::Describer& d) {
  d.field("horizontalAxis", horizontalAxis);
  d.field("verticalAxis", verticalAxis);
  d.field("anchor", anchor);
  d.field("radius", radius);
  d.field("deadZone", deadZone);
  d.field("knob", knob);
}

std::string VirtualJoystick::source() const { return "joystick:" + gameObject().name(); }

glm::vec2 VirtualJoystick::centre() const {
  const glm::ivec2 screen = world().app().screenSize();
  return anchor * glm::vec2(screen);
}

void VirtualJoystick::onEnable() {
  if (radius <= 0.0f) {
    world().log().error("VirtualJoystick on '" + gameObject().name() + "' needs a radius above 0");
    radius = 1.0f;
  }
}

void VirtualJoystick::write(glm::vec2 offset) {
  glm::vec2 v = offset / radius;
  const float len = glm::length(v);
  if (len > 1.0f) v /= len;
  if (len < deadZone) v = glm::vec2(0.0f);
  value_ = v;
  auto& input = world().input();
  input.setAxis(horizontalAxis, v.x, source());
  input.setAxis(verticalAxis, v.y, source());
  if (auto* k = knob.get()) {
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
        if (pointer_ < 0 && glm::length(offset) <= radius) {
          pointer_ = e.pointerId;
          write(offset);
        }
        break;
      case engine::PointerPhase::Move:
        if (e.pointerId == pointer_) write(offset);
        break;
      case engine::PointerPhase::Up:
        if (e.pointerId == pointer_) {
          pointer_ = -1;
          write(glm::vec2(0.0f));
        }
        break;
    }
  }
}

void VirtualJoystick::onDisable() {
  pointer_ = -1;
  write(glm::vec2(0.0f));
}

}  // namespace kit
