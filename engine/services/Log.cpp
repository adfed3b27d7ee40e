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
}  // namespace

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
    // A raw escape in a line (text from the network, a file) must not drive the terminal.
    if (line[i] == '\x1b') {
      out += "^[";
      ++i;
      continue;
    }
    out += line[i++];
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
  std::string text = renderColourTags(line, colours_);
  FILE* stream = level == LogLevel::Error ? stderr : stdout;
  std::fprintf(stream, "%s%s\n", level == LogLevel::Error ? "error: " : "", text.c_str());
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

}  // namespace engine
