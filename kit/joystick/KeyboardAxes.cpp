/*
 * Turns held keys into axis values of -1, 0 or 1 and writes them to the input each frame under its
 * own source. Sticks are counted per axis, and drives() uses the counts to silence the keys of an
 * axis whose sticks are all hidden.
 */
#include "kit/joystick/KeyboardAxes.h"

#include <algorithm>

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
  // Zeroed first, because beginFrame() writes only bound axes and would not reset these later.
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
  // An axis without a stick always follows its keys.
  return it == sticks_.end() || it->second.shown > 0;
}

void KeyboardAxes::beginFrame() {
  // Several bindings may drive one axis (WASD and the arrows); the strongest wins.
  values_.clear();
  for (const auto& b : bindings_) {
    float v = (input_.getKey(b.positive) ? 1.0f : 0.0f) - (input_.getKey(b.negative) ? 1.0f : 0.0f);
    // A silenced axis is still written, as 0, so a value from an earlier frame does not linger.
    if (!drives(b.axis)) v = 0.0f;
    auto slot = std::find_if(values_.begin(), values_.end(), [&b](const AxisValue& a) { return *a.axis == b.axis; });
    if (slot == values_.end()) slot = values_.insert(values_.end(), AxisValue{&b.axis, 0.0f});
    if (v != 0.0f) slot->value = v;
  }
  for (const AxisValue& a : values_) input_.setAxis(*a.axis, a.value, kSource);
}

}  // namespace kit
