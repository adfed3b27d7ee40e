/*
 * Follows a log line from its text to where it ends up. Colour tags become terminal colour codes
 * or are removed, bytes that a terminal could obey or not decode become visible escapes, and the
 * console sink then picks the stream by level. Log passes each line to the sinks it holds at that
 * moment, and CaptureSink keeps lines so that they can be searched. The last tests cover cutting
 * long input before it is logged.
 */
#include "engine/services/Log.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/services/TempFolder.h"

namespace {

// This ends all colouring at once and cannot return to an outer colour, so the nested case expects
// the outer colour to be written again.
const std::string kReset = "\x1b[0m";
// Builds the 24-bit foreground colour code: rgb(255, 0, 0) is the escape byte followed by
// [38;2;255;0;0m.
std::string rgb(int r, int g, int b) {
  return "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
}

struct TagCase {
  const char* name;
  std::string line;
  std::string coloured;
  std::string plain;
};

// Each line is rendered with and without colours, and both must treat the same tags as valid. Of
// eight hex digits the last two are dropped: 005affcc gives 0, 90, 255. An inner close writes the
// outer colour again, and the reset comes only when the outermost colour closes or the line ends.
// A close with no colour open stays as text. A raw escape byte is shown in both modes, so the only
// codes in the output are those the tags produced.
TEST(RenderColourTags, TurnsTagsIntoColoursOrStripsThem) {
  const TagCase cases[] = {
      {"no tags", "plain line", "plain line", "plain line"},
      {"empty", "", "", ""},
      {"one colour", "<color=#ff0000>red</color> after", rgb(255, 0, 0) + "red" + kReset + " after", "red after"},
      {"mixed case hex", "<color=#00FFaa>x</color>", rgb(0, 255, 170) + "x" + kReset, "x"},
      {"alpha dropped", "<color=#005affcc>x</color>", rgb(0, 90, 255) + "x" + kReset, "x"},
      {"channel command line", "<color=#005aff> ============== Cell: ADShowNative , parame: 103 ============ </color>",
       rgb(0, 90, 255) + " ============== Cell: ADShowNative , parame: 103 ============ " + kReset,
       " ============== Cell: ADShowNative , parame: 103 ============ "},
      {"chinese inside", "<color=#fbff00>隐私政策内容</color>", rgb(251, 255, 0) + "隐私政策内容" + kReset, "隐私政策内容"},
      {"nested returns to outer", "<color=#ff0000>a<color=#00ff00>b</color>c</color>d",
       rgb(255, 0, 0) + "a" + rgb(0, 255, 0) + "b" + rgb(255, 0, 0) + "c" + kReset + "d", "abcd"},
      {"unclosed is reset at the end", "<color=#010203>open", rgb(1, 2, 3) + "open" + kReset, "open"},
      // Malformed tags stay as text, so nothing said in the line goes missing.
      {"five digits", "<color=#12345>x</color>", "<color=#12345>x</color>", "<color=#12345>x</color>"},
      {"not hex", "<color=#gggggg>x", "<color=#gggggg>x", "<color=#gggggg>x"},
      {"no hash", "<color=red>x</color>", "<color=red>x</color>", "<color=red>x</color>"},
      {"empty colour", "<color=#>x", "<color=#>x", "<color=#>x"},
      {"never closed bracket", "<color=#ff0000 and more", "<color=#ff0000 and more", "<color=#ff0000 and more"},
      {"stray close", "</color> stray", "</color> stray", "</color> stray"},
      {"extra close", "<color=#000000>a</color></color>", rgb(0, 0, 0) + "a" + kReset + "</color>", "a</color>"},
      {"raw escape is shown, not obeyed", "\x1b[2Jwiped", "\\x1b[2Jwiped", "\\x1b[2Jwiped"},
      {"escape inside a colour", "<color=#ff0000>\x1b[2J</color>", rgb(255, 0, 0) + "\\x1b[2J" + kReset, "\\x1b[2J"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::renderColourTags(c.line, true), c.coloured) << c.name;
    EXPECT_EQ(engine::renderColourTags(c.line, false), c.plain) << c.name;
  }
}

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

TEST(EscapeForDisplay, ShowsControlBytesAndInvalidUtf8AsEscapes) {
  const EscapeCase cases[] = {
      {"plain", "plain line", "plain line"},
      {"tab kept", "a\tb", "a\tb"},
      {"NUL", std::string("before\0after", 12), "before\\x00after"},
      {"newline and carriage return", "one\ntwo\r", "one\\x0atwo\\x0d"},
      {"bell and DEL", "\x07\x7f", "\\x07\\x7f"},
      {"Chinese and an emoji", "原生加载失败 \xf0\x9f\x98\x80", "原生加载失败 \xf0\x9f\x98\x80"},
      {"stray continuation byte", "a\x80" "b", "a\\x80b"},
      {"cut sequence at the end", "a\xe5\x8e", "a\\xe5\\x8e"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"C1 control (one-code CSI)", "\xc2\x9b" "31m", "\\u009b31m"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::escapeForDisplay(c.text), c.shown) << c.name;
}

TEST(ConsoleSink, WritesTheWholeLinePastANul) {
  engine::ConsoleSink sink(false);
  ::testing::internal::CaptureStderr();
  // The length of 36 is needed because the text holds a NUL; without it the string would end after
  // "bad message ". The sink must likewise write by length, or the reason would be missing from
  // the output.
  sink.write(engine::LogLevel::Error, std::string("bad message \0 reason: \xff is not UTF-8", 36));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: bad message \\x00 reason: \\xff is not UTF-8\n");
}

TEST(ConsoleSink, InfoGoesToStdoutAndErrorsToStderr) {
  engine::ConsoleSink sink(false);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // Both streams are captured at once, so a line sent to the wrong one would show up in the
  // other's comparison. Only the error gets a prefix, and the tags are removed in both because the
  // sink was made without colours.
  sink.write(engine::LogLevel::Info, "<color=#fbff00>hello</color>");
  sink.write(engine::LogLevel::Error, "broken <color=#ff0000>thing</color>");
  std::string err = ::testing::internal::GetCapturedStderr();
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "hello\n");
  EXPECT_EQ(err, "error: broken thing\n");
}

TEST(ConsoleSink, ColoursWhenAsked) {
  // Output goes to a capture and not to a terminal here, yet the colours appear: the constructor's
  // flag decides, and the sink does not ask the terminal itself.
  engine::ConsoleSink sink(true);
  ::testing::internal::CaptureStdout();
  sink.write(engine::LogLevel::Info, "<color=#fbff00>hello</color>");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), rgb(251, 255, 0) + "hello" + kReset + "\n");
}

// Each block changes one reason. In the first the terminal type allows colours, so NO_COLOR has to
// turn them off; in the second NO_COLOR has no value and the "dumb" terminal has to. The braces
// end the first pair of ScopedEnv objects before the second pair is made.
TEST(ConsoleSink, NoColourWhenTheEnvironmentSaysSo) {
  {
    testsupport::ScopedEnv noColour("NO_COLOR", "1");
    testsupport::ScopedEnv term("TERM", "xterm-256color");
    EXPECT_FALSE(engine::ConsoleSink::terminalWantsColours());
  }
  {
    testsupport::ScopedEnv noColour("NO_COLOR", nullptr);
    testsupport::ScopedEnv term("TERM", "dumb");
    EXPECT_FALSE(engine::ConsoleSink::terminalWantsColours());
  }
}

TEST(Log, EverySinkGetsEveryLineUntilRemoved) {
  engine::Log log;
  // The test keeps its own shared pointers, so the first sink can still be read after the log has
  // let go of it.
  auto first = std::make_shared<engine::CaptureSink>();
  auto second = std::make_shared<engine::CaptureSink>();
  log.addSink(first);
  log.addSink(second);
  log.info("one");
  log.removeSink(first);
  log.error("two");
  // The sizes are asserted, not just expected, because the lines after them index into the list
  // and must not run on a shorter one.
  ASSERT_EQ(first->lines().size(), 1u);
  EXPECT_EQ(first->lines()[0].text, "one");
  ASSERT_EQ(second->lines().size(), 2u);
  EXPECT_EQ(second->lines()[1].level, engine::LogLevel::Error);
  EXPECT_EQ(second->lines()[1].text, "two");
}

// Matching is by part of the text. The contains calls look at one level only, so a text logged as
// Info is not found among the errors, while count takes no level. After clear() earlier lines are
// no longer found.
TEST(CaptureSink, FindsLinesByTextAndLevel) {
  engine::CaptureSink sink;
  sink.write(engine::LogLevel::Info, "There is no Player Controller");
  sink.write(engine::LogLevel::Error, "loader: bad field 'speed'");
  sink.write(engine::LogLevel::Error, "loader: bad field 'name'");
  EXPECT_TRUE(sink.containsInfo("Player Controller"));
  EXPECT_FALSE(sink.containsError("Player Controller"));
  EXPECT_TRUE(sink.containsError("'speed'"));
  EXPECT_FALSE(sink.containsInfo("'speed'"));
  EXPECT_EQ(sink.count("loader: bad field"), 2u);
  EXPECT_EQ(sink.count("absent"), 0u);
  sink.clear();
  EXPECT_TRUE(sink.lines().empty());
  EXPECT_FALSE(sink.containsError("loader"));
}

}  // namespace

namespace {

struct ClipCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string clipped;
};

// The limit counts bytes and includes its own value: 300 bytes at a limit of 300 stay whole. The
// four Chinese characters take 12 bytes, so a limit of 4 keeps one of three bytes and not part of
// the second. The size added is that of the whole input, 2 << 20 being 2097152, and it comes on
// top of the limit.
TEST(ClipForLog, KeepsShortInputWholeAndCutsLongInputWithItsSize) {
  const ClipCase cases[] = {
      {"short input whole", "no video", 300, "no video"},
      {"at the limit whole", std::string(300, 'a'), 300, std::string(300, 'a')},
      {"over the limit cut", std::string(2 << 20, 'a'), 4, "aaaa... (2097152 bytes)"},
      {"never half a character", "原生广告", 4, "原... (12 bytes)"},
      {"empty", "", 300, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::clipForLog(c.text, c.limit), c.clipped) << c.name;
  // With the default limit about seven million bytes must still come out below 400, the added size
  // included.
  EXPECT_LT(engine::clipForLog(std::string(7 << 20, '{')).size(), 400u);
}

}  // namespace
