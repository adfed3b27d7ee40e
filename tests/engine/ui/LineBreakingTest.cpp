// Line breaks by the rules for Chinese text and Latin words, with fixed advances: every glyph is
// 10 wide, a space 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreaking.h"

namespace {

// Turns UTF-8 into one element per character, so that indexes into the text, the advances and the
// lines all agree. The input must be well-formed, since the length of each sequence is taken from
// its first byte alone.
std::u32string decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
    // Each following byte adds six bits: E4 BD A0 starts as 4, becomes 0x13D and ends as 0x4F60,
    // which is 你.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
    out += cp;
    i += n;
  }
  return out;
}

// The reverse of decode for characters up to U+FFFF, which is enough for the strings used here.
std::string encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// Gives one advance per character, as the breaker is handed text and advances side by side. A
// newline takes no width.
std::vector<int> advances(const std::u32string& text) {
  std::vector<int> a;
  for (char32_t c : text) a.push_back(c == U' ' ? 5 : c == U'\n' ? 0 : 10);
  return a;
}

// The lines of `utf8` at `width`, joined with "|".
std::string layout(const std::string& utf8, int width, bool balanced = false) {
  const std::u32string text = decode(utf8);
  const std::vector<int> adv = advances(text);
  const auto lines = balanced ? engine::breakBalancedLines(text, adv, width) : engine::breakLines(text, adv, width);
  std::string out;
  for (const auto& l : lines) {
    if (!out.empty()) out += "|";
    // The end is exclusive. Spaces and newlines dropped at a break lie between one line's end and
    // the next one's begin, so they don't show in the result.
    out += encode(text.substr(l.begin, l.end - l.begin));
  }
  return out;
}

struct Case {
  const char* name;
  const char* text;
  int width;
  const char* lines;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; failures
// then show the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineBreakingTest : public ::testing::TestWithParam<Case> {};

TEST_P(LineBreakingTest, BreaksWhereTheRulesAllow) {
  const Case& c = GetParam();
  EXPECT_EQ(layout(c.text, c.width), c.lines);
}

// Widths are picked so that a wrong break would fit. In "xx ab-cd" at 50, "xx ab" takes 45 and
// would fit, but it would leave the hyphen to start a line; "xx ab-" takes 55, so the whole word
// moves down.
const Case kCases[] = {
    {"FitsOnOneLine", "你好", 100, "你好"},
    {"ChineseBreaksBetweenAnyTwoCharacters", "今天天气很好", 40, "今天天气|很好"},
    {"AFullStopNeverStartsALine", "我们在一起。", 50, "我们在一|起。"},
    {"NeitherDoesACommaOrAClosingBracket", "走吧，（好）的", 40, "走吧，|（好）的"},
    {"AnOpeningBracketNeverEndsALine", "他说：“好的”", 40, "他说：|“好的”"},
    {"LatinWordsStayWholeAndBreakAtSpaces", "hello big world", 90, "hello big|world"},
    {"NumbersStayWhole", "生存10天", 30, "生存|10天"},
    {"NewlinesAlwaysBreak", "一\n二三", 100, "一|二三"},
    {"AStretchWiderThanTheLineIsCutAnyway", "abcdefgh", 30, "abc|def|gh"},
    {"SpacesAtABreakAreDropped", "ab  cd", 25, "ab|cd"},
    {"AHyphenatedWordBreaksAfterItsHyphen", "colour-blind mode", 80, "colour-|blind|mode"},
    {"ButNeverBeforeTheHyphen", "xx ab-cd", 50, "xx|ab-cd"},
    {"NorInFrontOfANumber", "to -5 now", 40, "to|-5|now"},
    {"NorAfterALeadingHyphen", "-Day 1-", 40, "-Day|1-"},
    {"AHyphenBetweenChineseKeepsTheChineseRules", "生存10天-找到", 50, "生存10天|-找到"},
};

// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, LineBreakingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreakingRules, NoLineOfTheDayOneObjectiveStartsWithClosingPunctuation) {
  const std::string objective =
      "-第1天-你必须在这个繁忙的城市里生存10天-找到一个合适的地方并要钱！奋力出击，保持活力。 ";
  const std::u32string text = decode(objective);
  const std::vector<int> adv = advances(text);
  for (int width = 30; width <= 500; width += 10) {
    for (const auto& l : engine::breakLines(text, adv, width)) {
      // This has to be an ASSERT: an empty line must end the test before its first and last
      // characters are read below.
      ASSERT_LT(l.begin, l.end) << "an empty line at width " << width;
      EXPECT_FALSE(engine::isLineStartForbidden(text[l.begin])) << "width " << width;
      EXPECT_FALSE(engine::isLineEndForbidden(text[l.end - 1])) << "width " << width;
      EXPECT_LE(l.width, width) << "width " << width;
    }
  }
}

TEST(LineBreakingRules, BalancedLinesNeverLeaveAShortLastLine) {
  // Greedy, the last line of this objective at 220 is a lone "力。".
  const std::string objective =
      "-第1天-你必须在这个繁忙的城市里生存10天-找到一个合适的地方并要钱！奋力出击，保持活力。 ";
  // Adding 1 to the position of the last separator leaves just the last line. Two glyphs make it
  // 20 wide out of 220.
  EXPECT_EQ(layout(objective, 220).substr(layout(objective, 220).rfind('|') + 1), "力。");
  const std::u32string text = decode(objective);
  const std::vector<int> adv = advances(text);
  const auto greedy = engine::breakLines(text, adv, 220);
  const auto balanced = engine::breakBalancedLines(text, adv, 220);
  // Balancing may move breaks but not add lines. Each line must then be at least 110 wide, or
  // eleven full glyphs, which the greedy ending fails.
  ASSERT_EQ(balanced.size(), greedy.size());
  for (const auto& l : balanced) {
    EXPECT_LE(l.width, 220);
    EXPECT_GE(l.width, 220 / 2) << "a short line in the balanced layout";
  }
  EXPECT_EQ(layout("短句", 220, true), "短句") << "one line stays as it is";
}

}  // namespace
