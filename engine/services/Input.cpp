/*
 * Collects input as it is fed and releases it to readers one frame at a time. Key edges and
 * pointer events wait in pending containers until beginFrame swaps them in, while held keys and
 * axis values change at once. A key pressed and released between two frames therefore shows both
 * edges although getKey is false.
 */
#include "engine/services/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

constexpr std::string_view kKeyNames[] = {
    "Escape", "Space", "Return", "Tab", "LeftShift", "RightShift", "LeftControl",
    "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count), "one name for each key, in enum order");

}  // namespace

std::string_view keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  // Key::Count and anything beyond it give an empty name.
  return i < std::size(kKeyNames) ? kKeyNames[i] : std::string_view();
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

float Input::getAxis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  if (it == axes_.end()) return 0.0f;
  float best = 0.0f;
  bool opposed = false;
  for (const auto& [source, value] : it->second) {
    if (std::abs(value) > std::abs(best)) {
      best = value;
      // A stronger value ends an earlier tie: 0.5 and -0.5 followed by 0.8 gives 0.8, while 1 and
      // -1 alone give 0.
      opposed = false;
    } else if (value != 0.0f && value == -best) {
      opposed = true;
    }
  }
  // Two sources pushing equally hard in opposite directions cancel out; picking either would
  // depend on the order the sources happen to be stored in.
  if (opposed) return 0.0f;
  return std::clamp(best, -1.0f, 1.0f);
}

void Input::pressKey(Key key) {
  // Repeated presses of a key already held add no new down edge.
  if (!held_.count(key)) pendingDown_.insert(key);
  held_.insert(key);
}

void Input::releaseKey(Key key) {
  // Releasing a key that is not held leaves no up edge.
  if (held_.count(key)) pendingUp_.insert(key);
  held_.erase(key);
}

void Input::pushPointer(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down:
      pointersDown_[event.pointerId] = event.position;
      break;
    case PointerPhase::Move:
      // A mouse moves without a button down: only a held pointer is followed.
      if (auto it = pointersDown_.find(event.pointerId); it != pointersDown_.end()) it->second = event.position;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      pointersDown_.erase(event.pointerId);
      break;
  }
  pendingPointer_.push_back(event);
}

void Input::cancelHeld() {
  for (const auto& [id, at] : pointersDown_) pendingPointer_.push_back({PointerPhase::Cancel, at, id});
  pointersDown_.clear();
  // Iterates over a copy because releaseKey erases from held_.
  const std::unordered_set<Key> keys = held_;
  for (Key key : keys) releaseKey(key);
}

void Input::setAxis(std::string_view name, float value, std::string_view source) {
  // The value stays across frames until the same source sets it again; beginFrame leaves axes
  // alone.
  axes_[std::string(name)][std::string(source)] = value;
}

void Input::beginFrame() {
  // After the swap the pending set holds last frame's edges, so it must be cleared or they would
  // return next frame.
  down_.swap(pendingDown_);
  pendingDown_.clear();
  up_.swap(pendingUp_);
  pendingUp_.clear();
  pointerEvents_.swap(pendingPointer_);
  pendingPointer_.clear();
}

}  // namespace engine
