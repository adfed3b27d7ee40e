#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>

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
  int depth = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line.substr(i, kOpen.size()) == kOpen) {
      std::size_t end = line.find('>', i);
      std::string_view hex = end == std::string_view::npos ? std::string_view{} : line.substr(i + kOpen.size(), end - i - kOpen.size());
      bool valid = hex.size() == 6 || hex.size() == 8;
      for (char c : hex) valid = valid && hexDigit(c) >= 0;
      if (valid) {
        if (ansi) {
          int r = hexDigit(hex[0]) * 16 + hexDigit(hex[1]);
          int g = hexDigit(hex[2]) * 16 + hexDigit(hex[3]);
          int b = hexDigit(hex[4]) * 16 + hexDigit(hex[5]);
          out += "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
        }
        ++depth;
        i = end + 1;
        continue;
      }
    }
    if (depth > 0 && line.substr(i, kClose.size()) == kClose) {
      --depth;
      if (ansi) out += "\x1b[0m";
      i += kClose.size();
      continue;
    }
    out += line[i++];
  }
  if (ansi && depth > 0) out += "\x1b[0m";
  return out;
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
