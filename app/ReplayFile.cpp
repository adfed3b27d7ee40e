/*
 * Converts a recorded run to its line-based text and back. Writing builds the text line by line
 * and closes it with a hash of all that came before. Reading takes that last line first, checks
 * the hash, and only then walks the other lines with a small cursor that hands out one field at a
 * time. A field reader returns nothing when the text does not fit, and the caller turns that into
 * an error naming the line. Both directions share the quoting, number and hex formats, so a change
 * to one needs the same change in the other.
 */
#include "app/ReplayFile.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

constexpr std::string_view kMagic = "citydays-replay 1";

// Escaping line breaks keeps a record on one line, and escaping quotes and backslashes lets the
// reader find where the string ends.
std::string quote(std::string_view s) {
  std::string out = "\"";
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and fall
  // under the control character test; they pass through unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Room for four characters and the terminator: byte 1 becomes \x01. The width is fixed
          // at two digits because the reader takes exactly two.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Nine significant digits give a float back exactly.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string_view phaseName(engine::PointerPhase p) {
  switch (p) {
    case engine::PointerPhase::Down: return "down";
    case engine::PointerPhase::Move: return "move";
    case engine::PointerPhase::Up: return "up";
    case engine::PointerPhase::Cancel: return "cancel";
  }
  return "down";
}

std::string eventLine(const ReplayEvent& e) {
  std::string line = std::to_string(e.frame) + " ";
  switch (e.kind) {
    case ReplayEvent::Kind::Screen:
      return line + "screen " + std::to_string(e.screen.x) + " " + std::to_string(e.screen.y);
    case ReplayEvent::Kind::KeyDown:
      return line + "key down " + std::string(engine::keyName(e.key));
    case ReplayEvent::Kind::KeyUp:
      return line + "key up " + std::string(engine::keyName(e.key));
    case ReplayEvent::Kind::Axis:
      return line + "axis " + quote(e.name) + " " + quote(e.source) + " " + number(e.value);
    case ReplayEvent::Kind::Pointer:
      return line + "pointer " + std::string(phaseName(e.pointer.phase)) + " " + number(e.pointer.position.x) + " " +
             number(e.pointer.position.y) + " " + std::to_string(e.pointer.pointerId);
    case ReplayEvent::Kind::Quiet: return line + "quiet";
    case ReplayEvent::Kind::Host:
      return line + "host " + quote(e.name) + " " + quote(e.source) + " " + quote(e.argument);
  }
  return line;
}

std::string hex(std::uint64_t v) {
  char buf[17];
  // Leading zeros are kept, since parseReplay compares the checksum as text and not as a number.
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// Reads one line's fields: bare words and quoted strings.
class Fields {
 public:
  // Only a view is held, so the text behind the line must outlive this object.
  explicit Fields(std::string_view line) : rest_(line) {}

  std::optional<std::string> word() {
    skipSpace();
    // A leading quote is refused here so that a string is not taken for a bare word; a quote
    // further in is just part of the word.
    if (rest_.empty() || rest_.front() == '"') return std::nullopt;
    std::size_t n = rest_.find(' ');
    if (n == std::string_view::npos) n = rest_.size();
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }

  std::optional<std::string> quoted() {
    skipSpace();
    if (rest_.empty() || rest_.front() != '"') return std::nullopt;
    std::string out;
    std::size_t i = 1;
    // Stops at the first quote that is not escaped; escaped ones are consumed inside the loop. The
    // view is shortened only after success, so a string that fails stays unread.
    for (; i < rest_.size() && rest_[i] != '"'; ++i) {
      char c = rest_[i];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++i >= rest_.size()) return std::nullopt;
      switch (rest_[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          // The index stands on the x, and two more characters must follow. In "\x1f" with its
          // quotes, x is at 2 and the digits at 3 and 4; the index moves to 4 and the loop's step
          // takes it to the closing quote at 5.
          if (i + 2 >= rest_.size()) return std::nullopt;
          const std::string digits(rest_.substr(i + 1, 2));
          char* end = nullptr;
          const long v = std::strtol(digits.c_str(), &end, 16);
          // Conversion that stops early means a character was not a hex digit: 1g ends after the
          // 1.
          if (end != digits.c_str() + 2) return std::nullopt;
          out += static_cast<char>(v);
          i += 2;
          break;
        }
        default: return std::nullopt;
      }
    }
    // The text ran out before a closing quote was found.
    if (i >= rest_.size()) return std::nullopt;
    rest_.remove_prefix(i + 1);
    return out;
  }

  std::optional<long long> integer(long long lo, long long hi) {
    auto w = word();
    if (!w || w->empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll clamps a number too big for long long and reports it only through errno, so errno
    // has to be clear beforehand. The end test refuses words such as 12x, where reading stops at
    // the x. A refused word has still been consumed.
    errno = 0;
    const long long v = std::strtoll(w->c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return v;
  }

  std::optional<float> real() {
    auto w = word();
    if (!w || w->empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(w->c_str(), &end);
    // strtof accepts "inf" and "nan" and gives infinity on overflow, so a fully read word can
    // still be no usable position or axis value.
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
  }

  bool done() {
    skipSpace();
    return rest_.empty();
  }

 private:
  void skipSpace() {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();

// One event line after its frame number; an error text when it is not one.
std::string parseEvent(Fields& f, ReplayEvent& e) {
  // The event may be half filled when an error text comes back; the caller drops it in that case.
  const auto kind = f.word();
  if (!kind) return "a record kind after the frame number";
  if (*kind == "screen") {
    // Each initializer in the declaration finishes before the next starts, so width is read before
    // height. As arguments of one function call, their order would not be fixed.
    auto w = f.integer(1, 16384), h = f.integer(1, 16384);
    if (!w || !h) return "screen wants a width and a height in 1..16384";
    e.kind = ReplayEvent::Kind::Screen;
    e.screen = {static_cast<int>(*w), static_cast<int>(*h)};
  } else if (*kind == "key") {
    auto edge = f.word();
    auto name = f.word();
    if (!edge || (*edge != "down" && *edge != "up")) return "key wants down or up";
    auto key = name ? engine::keyFromName(*name) : std::nullopt;
    if (!key) return "key \"" + name.value_or("") + "\" is not a key";
    e.kind = *edge == "down" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
    e.key = *key;
  } else if (*kind == "axis") {
    auto name = f.quoted(), source = f.quoted();
    auto value = f.real();
    if (!name || !source || !value) return "axis wants \"name\" \"source\" value";
    e.kind = ReplayEvent::Kind::Axis;
    e.name = *name;
    e.source = *source;
    e.value = *value;
  } else if (*kind == "pointer") {
    auto phase = f.word();
    auto x = f.real(), y = f.real();
    auto id = f.integer(kIntMin, kIntMax);
    if (!phase || !x || !y || !id) return "pointer wants down|move|up|cancel x y id";
    e.kind = ReplayEvent::Kind::Pointer;
    if (*phase == "down") e.pointer.phase = engine::PointerPhase::Down;
    else if (*phase == "move") e.pointer.phase = engine::PointerPhase::Move;
    else if (*phase == "up") e.pointer.phase = engine::PointerPhase::Up;
    else if (*phase == "cancel") e.pointer.phase = engine::PointerPhase::Cancel;
    else return "pointer wants down, move, up or cancel, not \"" + *phase + "\"";
    e.pointer.position = {*x, *y};
    e.pointer.pointerId = static_cast<int>(*id);
  } else if (*kind == "quiet") {
    e.kind = ReplayEvent::Kind::Quiet;
  } else if (*kind == "host") {
    auto object = f.quoted(), method = f.quoted(), argument = f.quoted();
    if (!object || !method || !argument) return "host wants \"object\" \"method\" \"argument\"";
    e.kind = ReplayEvent::Kind::Host;
    e.name = *object;
    e.source = *method;
    e.argument = *argument;
  } else {
    return "unknown record \"" + *kind + "\"";
  }
  // Leftover fields are an error too, so a record has exactly the fields its kind calls for.
  return f.done() ? std::string() : "more fields than a " + *kind + " record has";
}

}  // namespace

bool ReplayEvent::operator==(const ReplayEvent& o) const {
  // Equal means written the same: fields that the kind does not use are ignored, and floats
  // compare by their nine-digit text.
  return frame == o.frame && kind == o.kind && eventLine(*this) == eventLine(o);
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  // Unsigned again, as a negative char would widen with its upper bits set and change the hash.
  // Passing an earlier result as the seed continues it: hashing "a" and then "b" from that result
  // equals hashing "ab".
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string writeReplay(const Replay& r) {
  std::string text = std::string(kMagic) + "\n";
  text += "build " + r.build + "\n";
  text += "start " + quote(r.scene) + " " + std::to_string(r.day) + "\n";
  for (const ReplayPref& p : r.prefs) {
    if (const int* i = std::get_if<int>(&p.value))
      text += "pref int " + quote(p.key) + " " + std::to_string(*i) + "\n";
    else
      text += "pref string " + quote(p.key) + " " + quote(std::get<std::string>(p.value)) + "\n";
  }
  for (const ReplayEvent& e : r.events) text += eventLine(e) + "\n";
  // The right side is worked out before anything is appended, so the hash covers the text up to
  // and including the newline before the end line, the same range parseReplay checks.
  text += "end " + std::to_string(r.frames) + " " + hex(fnv1a(text)) + "\n";
  return text;
}

ReplayParse parseReplay(std::string_view text) {
  ReplayParse out;
  // Returns a copy of the result with the error set; used directly before the replay is filled in,
  // it leaves that empty.
  auto fail = [&out](std::size_t line, const std::string& what) {
    out.error = "line " + std::to_string(line) + ": " + what;
    return out;
  };
  // The end line holds the checksum of everything before it: a cut or changed file fails here,
  // before any of it is believed.
  if (text.empty() || text.back() != '\n') return fail(1, "the file does not end with its end line (cut short?)");
  // The search starts one place before the final newline to find the one that closes the line
  // above. In "ab\nend\n", of size 7, it starts at 5, finds 2, and the last line begins at 3. With
  // a single line there is no such newline and it begins at 0.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) == std::string_view::npos
                                    ? 0
                                    : text.rfind('\n', text.size() - 2) + 1;
  std::size_t lineCount = 0;
  // Each line ends in a newline, so this count is also the number of the last line, used in its
  // error messages.
  for (char c : text) lineCount += c == '\n';
  {
    Fields end(text.substr(lastStart, text.size() - 1 - lastStart));
    auto word = end.word();
    auto frames = end.integer(0, kIntMax);
    auto sum = end.word();
    if (!word || *word != "end" || !frames || !sum || !end.done())
      return fail(lineCount, "the last line is not \"end <frames> <checksum>\" (cut short?)");
    if (*sum != hex(fnv1a(text.substr(0, lastStart))))
      return fail(lineCount, "the checksum does not match: the file was changed or damaged");
    out.error.clear();
    Replay r;
    r.frames = static_cast<int>(*frames);
    out.replay = std::move(r);
  }
  // Refers into the optional, which the lambda below empties, so it must not be used once that has
  // been called; each such call returns at once.
  Replay& r = *out.replay;
  std::size_t pos = 0, number = 0;
  int lastFrame = 0;
  bool sawBuild = false, sawStart = false;
  auto failed = [&](const std::string& what) {
    // The replay was already put in place for the frame count, so a later error has to take it out
    // again for the result to hold only the error.
    out.replay.reset();
    return fail(number, what);
  };
  while (pos < lastStart) {
    // Every line before the end line closes with a newline, so this search always finds one.
    const std::size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++number;
    if (number == 1) {
      if (line != kMagic) return failed("not a citydays replay of this version (wants \"" + std::string(kMagic) + "\")");
      continue;
    }
    Fields f(line);
    auto head = f.word();
    if (!head) return failed("an empty or unreadable line");
    if (*head == "build") {
      auto id = f.word();
      if (sawBuild || !id || !f.done()) return failed("build wants one identity, once");
      r.build = *id;
      sawBuild = true;
    } else if (*head == "start") {
      auto scene = f.quoted();
      auto day = f.integer(0, 10);
      if (sawStart || !scene || !day || !f.done()) return failed("start wants \"scene\" and a day in 0..10, once");
      r.scene = *scene;
      r.day = static_cast<int>(*day);
      sawStart = true;
    } else if (*head == "pref") {
      auto type = f.word();
      auto key = f.quoted();
      if (!type || !key) return failed("pref wants int|string \"key\" value");
      if (*type == "int") {
        auto v = f.integer(kIntMin, kIntMax);
        if (!v || !f.done()) return failed("pref int wants a whole number in int's range");
        r.prefs.push_back({*key, static_cast<int>(*v)});
      } else if (*type == "string") {
        auto v = f.quoted();
        if (!v || !f.done()) return failed("pref string wants a quoted value");
        r.prefs.push_back({*key, *v});
      } else {
        return failed("pref wants int or string, not \"" + *type + "\"");
      }
    } else {
      // A first word that is none of the headings above must be a frame number.
      char* end = nullptr;
      errno = 0;
      const long long frame = std::strtoll(head->c_str(), &end, 10);
      if (head->empty() || *end != '\0' || errno != 0 || frame < 0 || frame > kIntMax)
        return failed("unknown record \"" + *head + "\"");
      // Build and start may come in either order, but both must be there before the first event.
      if (!sawBuild || !sawStart) return failed("events before the build and start lines");
      // An equal frame is allowed, since one frame can leave several records.
      if (frame < lastFrame) return failed("frame " + std::to_string(frame) + " comes after frame " +
                                           std::to_string(lastFrame));
      // Frames count from 0, so a run of 100 frames has its last possible event at frame 99.
      if (frame >= r.frames) return failed("an event at frame " + std::to_string(frame) + ", after the run's end");
      ReplayEvent e;
      e.frame = static_cast<int>(frame);
      if (std::string why = parseEvent(f, e); !why.empty()) return failed(why);
      lastFrame = e.frame;
      r.events.push_back(std::move(e));
    }
  }
  // Also catches a file without events, which the test in the loop does not see.
  if (!sawBuild || !sawStart) return failed("the build or the start line is missing");
  const int lastRecord = r.events.empty() ? 0 : r.events.back().frame;
  // With the last record at frame 100, an end line of 3700 frames is accepted and 3701 refused.
  // The sum is taken in long long because a frame near int's maximum plus 3600 would overflow an
  // int.
  if (static_cast<long long>(r.frames) > static_cast<long long>(lastRecord) + kQuietFrames) {
    // The text is built before the reset because it still reads the frame count from the replay.
    // The error names the end line, not the last line walked, so it goes through fail and does the
    // reset itself.
    const std::string why = "the end line claims " + std::to_string(r.frames) + " frames, but the records stop at frame " +
                            std::to_string(lastRecord) + ", and a run ends at most " + std::to_string(kQuietFrames) +
                            " frames after its last record";
    out.replay.reset();
    return fail(lineCount, why);
  }
  return out;
}

}  // namespace app
