#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace engine {

void Log::write(LogLevel level, std::string_view line) {
  for (const auto& sink : sinks_) sink->write(level, line);
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += prefix;
  for (int d = digits - 1; d >= 0; --d) out += kHex[(value >> (4 * d)) & 0xf];
}

// The length of the well-formed UTF-8 sequence at `text[i]` and its code point, or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a cut tail).
std::size_t utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t cp = 0, minimum = 0;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2, cp = lead & 0x1f, minimum = 0x80;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, cp = lead & 0x0f, minimum = 0x800;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, cp = lead & 0x07, minimum = 0x10000;
  else return 0;
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  if (cp < minimum || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  codePoint = cp;
  return length;
}

}  // namespace

std::size_t appendEscapedChar(std::string_view text, std::size_t i, std::string& out) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    if ((c < 0x20 && c != '\t') || c == 0x7f) appendHex(out, "\\x", c, 2);
    else out += static_cast<char>(c);
    return 1;
  }
  char32_t cp = 0;
  const std::size_t length = utf8Sequence(text, i, cp);
  if (length == 0) {
    appendHex(out, "\\x", c, 2);
    return 1;
  }
  if (cp <= 0x9f) appendHex(out, "\\u", static_cast<unsigned>(cp), 4);  // C1 controls, e.g. a one-code CSI
  else out.append(text.substr(i, length));
  return length;
}

std::string escapeForDisplay(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += appendEscapedChar(text, i, out);
  return out;
}

std::string renderColourTags(std::string_view line, bool ansi) {
  static constexpr std::string_view kOpen = "<color=#";
  static constexpr std::string_view kClose = "</color>";
  std::string out;
  out.reserve(line.size() + 16);
  // The escapes of the colours still open, so closing an inner colour brings back the outer one.
  std::vector<std::string> open;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line.substr(i, kOpen.size()) == kOpen) {
      std::size_t end = line.find('>', i);
      std::string_view hex = end == std::string_view::npos ? std::string_view{} : line.substr(i + kOpen.size(), end - i - kOpen.size());
      // #rrggbb or #rrggbbaa; a terminal has no alpha, so it is dropped.
      bool valid = hex.size() == 6 || hex.size() == 8;
      for (char c : hex) valid = valid && hexDigit(c) >= 0;
      if (valid) {
        int r = hexDigit(hex[0]) * 16 + hexDigit(hex[1]);
        int g = hexDigit(hex[2]) * 16 + hexDigit(hex[3]);
        int b = hexDigit(hex[4]) * 16 + hexDigit(hex[5]);
        open.push_back("\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m");
        if (ansi) out += open.back();
        i = end + 1;
        continue;
      }
    }
    if (!open.empty() && line.substr(i, kClose.size()) == kClose) {
      open.pop_back();
      if (ansi) out += open.empty() ? std::string("\x1b[0m") : open.back();
      i += kClose.size();
      continue;
    }
    // Text from the network or a file must not drive the terminal.
    i += appendEscapedChar(line, i, out);
  }
  if (ansi && !open.empty()) out += "\x1b[0m";
  return out;
}

bool ConsoleSink::terminalWantsColours() {
  if (const char* noColour = std::getenv("NO_COLOR"); noColour && *noColour) return false;
  if (const char* term = std::getenv("TERM"); !term || std::string_view(term) == "dumb") return false;
  return ::isatty(STDOUT_FILENO) == 1;
}

void ConsoleSink::write(LogLevel level, std::string_view line) {
  std::string text = level == LogLevel::Error ? "error: " : "";
  text += renderColourTags(line, colours_);
  text += '\n';
  // The whole line in one write: no byte of it ends the line early.
  FILE* stream = level == LogLevel::Error ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

bool CaptureSink::contains(std::string_view text, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

std::size_t CaptureSink::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

std::string clipForLog(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
