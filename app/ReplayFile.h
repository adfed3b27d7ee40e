#pragma once
// A recorded run as a small text file: what the game read each frame (keys, axes, pointer
// events, the screen size, messages from the host), with the frame each arrived at, and the
// preference store as the run began. Frames step a fixed 1/60 s, so feeding the same input at
// the same frames reaches the same state.
//
// One record a line, fields separated by spaces; strings are quoted, with \" \\ \n \r \t and
// \xHH escapes:
//
//   citydays-replay 1
//   build <hex>                           the executable and assets that recorded it
//   start "<scene>" <day>                 the first scene, and --day (0 for none)
//   pref int "<key>" <value>              the store as the run began, one line a key
//   pref string "<key>" "<value>"
//   <frame> screen <width> <height>
//   <frame> key down|up <Key>
//   <frame> axis "<name>" "<source>" <value>
//   <frame> pointer down|move|up|cancel <x> <y> <id>
//   <frame> host "<object>" "<method>" "<argument>"
//   <frame> quiet                         kQuietFrames frames passed without a record
//   end <frames> <checksum>               frames stepped; FNV-1a of every byte before this line
//
// Records of one frame keep the order they were taken in; frames only go up. A run ends at most
// kQuietFrames frames after its last record, so an end line claiming more is refused rather
// than played for ever.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/services/Input.h"

namespace app {

struct ReplayPref {
  std::string key;
  std::variant<int, std::string> value;
  bool operator==(const ReplayPref&) const = default;
};

struct ReplayEvent {
  enum class Kind : std::uint8_t { Screen, KeyDown, KeyUp, Axis, Pointer, Host, Quiet };
  int frame = 0;
  Kind kind = Kind::Screen;
  engine::Key key = engine::Key::Escape;    // KeyDown, KeyUp
  glm::ivec2 screen{0};                     // Screen
  std::string name, source;                 // Axis: axis and source; Host: object and method
  float value = 0.0f;                       // Axis
  engine::PointerEvent pointer{engine::PointerPhase::Down, glm::vec2(0.0f), 0};  // Pointer
  std::string argument;                     // Host
  bool operator==(const ReplayEvent& o) const;
};

// A minute at 60 frames a second.
constexpr int kQuietFrames = 3600;

struct Replay {
  std::string build;
  std::string scene;
  int day = 0;
  std::vector<ReplayPref> prefs;
  std::vector<ReplayEvent> events;  // in frame order
  int frames = 0;                   // frames the recorded run stepped
};

// The file's text, end line and checksum included.
std::string writeReplay(const Replay& replay);

struct ReplayParse {
  std::optional<Replay> replay;
  std::string error;  // "line N: what is wrong", when replay is empty
};

// Refuses anything but a whole, undamaged file of this format (the checksum is checked first).
ReplayParse parseReplay(std::string_view text);

// FNV-1a, 64 bits; the file's checksum and the build's identity use it.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace app
