#include "kit/joystick/KeyboardAxes.h"

#include <map>

#include "engine/core/World.h"

namespace kit {

using engine::Key;

std::vector<AxisKeys> KeyboardAxes::defaultBindings() {
  return {
      {"Horizontal", Key::A, Key::D},      {"Horizontal", Key::Left, Key::Right},
      {"Vertical", Key::S, Key::W},        {"Vertical", Key::Down, Key::Up},
      {"Map X", Key::J, Key::L},           {"Map Y", Key::K, Key::I},
  };
}

void KeyboardAxes::clearBindings() {
  for (const auto& b : bindings_) input_.setAxis(b.axis, 0.0f, kSource);
  bindings_.clear();
}

void KeyboardAxes::beginFrame() {
  // Several bindings may drive one axis (WASD and the arrows); the strongest wins.
  std::map<std::string, float> values;
  for (const auto& b : bindings_) {
    const float v = (input_.getKey(b.positive) ? 1.0f : 0.0f) - (input_.getKey(b.negative) ? 1.0f : 0.0f);
    float& slot = values[b.axis];
    if (v != 0.0f) slot = v;
  }
  for (const auto& [axis, v] : values) input_.setAxis(axis, v, kSource);
}

}  // namespace kit
