#include "kit/joystick/KeyboardAxes.h"

#include <algorithm>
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

void KeyboardAxes::addStick(const std::string& axis) { sticks_[axis].count += 1; }

void KeyboardAxes::removeStick(const std::string& axis) {
  auto it = sticks_.find(axis);
  if (it == sticks_.end()) return;
  if (--it->second.count <= 0) sticks_.erase(it);
}

void KeyboardAxes::setStickShown(const std::string& axis, bool shown) {
  auto it = sticks_.find(axis);
  if (it == sticks_.end()) return;
  it->second.shown = std::max(0, it->second.shown + (shown ? 1 : -1));
}

bool KeyboardAxes::drives(const std::string& axis) const {
  auto it = sticks_.find(axis);
  return it == sticks_.end() || it->second.shown > 0;
}

void KeyboardAxes::beginFrame() {
  // Several bindings may drive one axis (WASD and the arrows); the strongest wins.
  std::map<std::string, float> values;
  for (const auto& b : bindings_) {
    float v = (input_.getKey(b.positive) ? 1.0f : 0.0f) - (input_.getKey(b.negative) ? 1.0f : 0.0f);
    if (!drives(b.axis)) v = 0.0f;
    float& slot = values[b.axis];
    if (v != 0.0f) slot = v;
  }
  for (const auto& [axis, v] : values) input_.setAxis(axis, v, kSource);
}

}  // namespace kit
