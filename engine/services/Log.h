#pragma once
// The engine's log: info and error lines, handed to every sink.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view line) = 0;
};

class Log {
 public:
  void info(std::string_view line) { write(LogLevel::Info, line); }
  void error(std::string_view line) { write(LogLevel::Error, line); }
  void write(LogLevel level, std::string_view line);

  void addSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
  void removeSink(const std::shared_ptr<LogSink>& sink);

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes to stdout (info) and stderr (error); `<color=#rrggbb>` ... `</color>` become 24-bit
// terminal colours when `colours` is on and are stripped otherwise.
class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(bool colours) : colours_(colours) {}
  void write(LogLevel level, std::string_view line) override;
  // Colours suit standard output when it is a terminal that is not "dumb" and NO_COLOR is unset.
  static bool terminalWantsColours();

 private:
  bool colours_;
};

// Keeps every line, for tests.
class CaptureSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void write(LogLevel level, std::string_view line) override { lines_.push_back({level, std::string(line)}); }
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text, LogLevel level) const;
  bool containsError(std::string_view text) const { return contains(text, LogLevel::Error); }
  bool containsInfo(std::string_view text) const { return contains(text, LogLevel::Info); }
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

// Turns the rich-text colour tags of a line into ANSI escapes (or strips them). Closing a nested
// colour returns to the outer one; a tag that is not well formed stays as text; the rest of the
// line goes through escapeForDisplay, so only the tags' own colours reach the terminal.
std::string renderColourTags(std::string_view line, bool ansi);

// Text from outside (a host message, a file, the network) made safe to show: control bytes
// (NUL, newline, escape, DEL...) and the C1 controls become "\xNN" / "\u00NN", each byte of
// invalid UTF-8 becomes "\xNN"; valid UTF-8 (Chinese included) and tabs stay as they are.
std::string escapeForDisplay(std::string_view text);
// Appends the escaped form of the character at `text[i]` to `out` and returns its length in bytes.
std::size_t appendEscapedChar(std::string_view text, std::size_t i, std::string& out);

// How many bytes of outside input a log line quotes.
inline constexpr std::size_t kLogQuoteLimit = 300;
// Outside input inside a log line, which must stay short whatever the host or a file sends:
// whole when it is at most `limit` bytes, else its first bytes (never half a character) and the
// full size: {"adList":[{"title":"... (7340032 bytes)
std::string clipForLog(std::string_view text, std::size_t limit = kLogQuoteLimit);

}  // namespace engine
