#pragma once
// Keys, named virtual axes and pointer events, fed by a backend (the desktop window, the
// virtual joystick, a test) and read by behaviours during the frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : std::uint16_t {
  Escape,  // also the phone's back key
  Space, Return, Tab, LeftShift, RightShift, LeftControl,
  Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};

// "Escape", "A", "Num0"...: the key's name in this enum; "" for Count.
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// Cancel: the pointer was taken away without being lifted (the app left the screen): what it
// held lets go, and nothing counts as clicked.
enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

// The mouse wheel's notches this frame, as an axis: positive away from the player (up a page).
inline constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";

// Positions in screen pixels, origin at the bottom left (as the UI uses them).
struct PointerEvent {
  PointerPhase phase;
  glm::vec2 position;
  int pointerId = 0;
};

class Input {
 public:
  // Read side.
  bool getKey(Key key) const { return held_.count(key) != 0; }
  bool getKeyDown(Key key) const { return down_.count(key) != 0; }
  bool getKeyUp(Key key) const { return up_.count(key) != 0; }
  // Takes this frame's press of the key for the caller alone: true when it went down this frame,
  // and nothing after it sees that press (a page over the game answers the back key itself).
  bool takeKeyDown(Key key) { return down_.erase(key) != 0; }
  // The value of a named axis in -1..1: the largest-magnitude value any source gave it (0 when
  // the largest are equal and opposite).
  float getAxis(std::string_view name) const;
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  // This frame's edges, and every axis value by source (for recording a run's input).
  const std::unordered_set<Key>& keysDown() const { return down_; }
  const std::unordered_set<Key>& keysUp() const { return up_; }
  using AxisSources = std::unordered_map<std::string, std::unordered_map<std::string, float>>;
  const AxisSources& axisSources() const { return axes_; }

  // Feed side (backends and tests).
  void pressKey(Key key);
  void releaseKey(Key key);
  // Sets one source's contribution to an axis (a source is "keyboard", "joystick", "test"...).
  void setAxis(std::string_view name, float value, std::string_view source = "default");
  void pushPointer(const PointerEvent& event);
  // Lets go of everything held, as when the app leaves the screen (a call, the home button): each
  // pointer still down gets a Cancel at its last place, each held key is released. A lift that
  // arrives for them later finds nothing held.
  void cancelHeld();
  std::size_t pointersHeld() const { return pointersDown_.size(); }

  // Called by the world at the start of each frame: the last frame's down / up edges end and
  // the pointer events fed since then become this frame's.
  void beginFrame();

 private:
  std::unordered_set<Key> held_;
  std::unordered_set<Key> down_;
  std::unordered_set<Key> up_;
  std::unordered_set<Key> pendingDown_;
  std::unordered_set<Key> pendingUp_;
  AxisSources axes_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<PointerEvent> pendingPointer_;
  std::unordered_map<int, glm::vec2> pointersDown_;  // as fed: id -> last position
};

}  // namespace engine
