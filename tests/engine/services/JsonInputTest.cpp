/*
 * Checks the helpers that take in JSON text: measuring its nesting, parsing it, reading a float
 * from it, and quoting or describing it in messages. Two rules run through the tests. A failure
 * comes back as false with a message and never as an exception, and a message stays short however
 * large the input is.
 */
#include "engine/services/JsonInput.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The depth counts only the brackets added here: nested(3) gives [[[1]]]. Brackets in inner come
// on top.
std::string nested(std::size_t depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

struct DepthCase {
  const char* name;
  std::string text;
  std::size_t depth;
};

// The result is the deepest point reached, not the number of brackets: [{"a":[1,2]},3] passes
// through array, object and array, so 3. Closers at depth 0 do not go below it, so "]]][" still
// reaches 1. In the escaped backslash case the pair of backslashes leaves the next quote free to
// end the string, so the two brackets after it count.
TEST(JsonNestingDepth, CountsArraysAndObjectsButNotBracketsInStrings) {
  const DepthCase cases[] = {
      {"scalar", "12", 0},
      {"empty object", "{}", 1},
      {"object in array", R"([{"a":[1,2]},3])", 3},
      {"brackets inside a string", R"({"a":"[[[[{{{{"})", 1},
      {"escaped quote inside a string", R"({"a":"\"[[[["})", 1},
      {"escaped backslash ends the string", R"(["\\",[[1]]])", 3},
      {"unbalanced closers", "]]][", 1},
      {"not JSON at all", "<html>", 0},
      {"very deep", nested(100000), 100000},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::jsonNestingDepth(c.text), c.depth) << c.name;
}

TEST(ParseJsonInput, RefusesDeepNestingBeforeBuildingATree) {
  // Starts as 5 so that the null found later must come from the failed call.
  nlohmann::json out = 5;
  std::string error;
  EXPECT_FALSE(engine::parseJsonInput(R"({"mail":)" + nested(200000) + "}", out, error));
  EXPECT_TRUE(out.is_null());
  // The 200000 arrays plus the object around them make 200001.
  EXPECT_NE(error.find("nested 200001 levels deep"), std::string::npos) << error;
  EXPECT_LT(error.size(), 100u);
}

TEST(ParseJsonInput, AcceptsNestingUpToTheLimit) {
  nlohmann::json out;
  std::string error;
  // The limit itself is accepted and one level more is refused.
  ASSERT_TRUE(engine::parseJsonInput(nested(engine::kJsonMaxDepth), out, error)) << error;
  EXPECT_TRUE(out.is_array());
  EXPECT_FALSE(engine::parseJsonInput(nested(engine::kJsonMaxDepth + 1), out, error));
}

TEST(ParseJsonInput, ASyntaxErrorNamesItsByteAndQuotesNothingOfALongToken) {
  nlohmann::json out;
  std::string error;
  const std::string longToken = "[\"" + std::string(100000, 'x');  // a string never closed
  EXPECT_FALSE(engine::parseJsonInput(longToken, out, error));
  EXPECT_NE(error.find("not valid JSON at byte"), std::string::npos) << error;
  EXPECT_LT(error.size(), 300u);
  // The length is given because the text holds a raw NUL, where a plain C string would end: 11
  // bytes from brace to brace. The message must not contain that NUL, or it would be cut short
  // when printed as a C string.
  EXPECT_FALSE(engine::parseJsonInput(std::string("{\"a\":\"x\0y\"}", 11), out, error));
  EXPECT_EQ(error.find('\0'), std::string::npos);
}

struct OverflowCase {
  const char* name;
  std::string text;
};

// A number no double holds is a token the lexer accepts and the parser then cannot store.
TEST(ParseJsonInput, ANumberBeyondADoubleIsAnErrorNotAThrow) {
  const OverflowCase cases[] = {
      {"plain", "1e400"},
      {"negative inside an object", R"({"cash": -1e400})"},
      {"deep in a list", R"([1, 2, [3, {"a": 9.9e999}]])"},
      {"a megabyte of digits", "[" + std::string(1 << 20, '9') + "]"},
  };
  // The bound on the message matters most for the last case, whose single token has 1048576
  // digits.
  for (const auto& c : cases) {
    nlohmann::json out = 5;
    std::string error;
    EXPECT_FALSE(engine::parseJsonInput(c.text, out, error)) << c.name;
    EXPECT_TRUE(out.is_null()) << c.name;
    EXPECT_NE(error.find("too large for a double"), std::string::npos) << c.name << ": " << error;
    EXPECT_LT(error.size(), 200u) << c.name;
  }
  nlohmann::json out;
  std::string error;
  EXPECT_TRUE(engine::parseJsonInput("[1e308, 1e-400]", out, error)) << error;  // the edge, and an underflow to 0
}

struct FloatCase {
  const char* text;
  bool fits;
  float value;
};

// The largest float is about 3.4e38, so 3.0e38 fits and 1e39 does not. 18446744073709551615 is the
// largest unsigned 64-bit integer and is accepted with rounding. The string "1" is not converted,
// nor are true and null.
TEST(JsonFloat, TakesOnlyNumbersAFloatHolds) {
  const FloatCase cases[] = {
      {"0.25", true, 0.25f},   {"-7", true, -7.0f},       {"3.0e38", true, 3.0e38f},
      {"1e39", false, 0.0f},   {"-1e300", false, 0.0f},   {"18446744073709551615", true, 1.8446744e19f},
      {"\"1\"", false, 0.0f},  {"true", false, 0.0f},     {"null", false, 0.0f},
  };
  for (const auto& c : cases) {
    // 42 is no case's value, so finding it afterwards shows that a refused value leaves out
    // untouched.
    float out = 42.0f;
    EXPECT_EQ(engine::jsonFloat(nlohmann::json::parse(c.text), out), c.fits) << c.text;
    EXPECT_FLOAT_EQ(out, c.fits ? c.value : 42.0f) << c.text;
  }
}

struct QuoteCase {
  const char* name;
  std::string raw;
  std::size_t limit;
  std::string quoted;
};

// The limit counts bytes of the raw text, before escaping. Each of the two Chinese characters
// takes three bytes, so a limit of 4 keeps the first and drops the second whole, and the size
// reported is the full 6. Quotes inside the text are left as they are.
TEST(QuoteInput, QuotesABoundedEscapedPrefix) {
  const QuoteCase cases[] = {
      {"short text whole", "{\"a\":1}", 80, "\"{\"a\":1}\""},
      {"long text cut with its size", std::string(5000, 'a'), 4, "\"aaaa\"... (5000 bytes)"},
      {"NUL and newline escaped", std::string("a\0b\nc", 5), 80, "\"a\\x00b\\x0ac\""},
      {"invalid UTF-8 escaped", "ok\xff\xc3", 80, "\"ok\\xff\\xc3\""},
      {"Chinese kept whole", "原生", 80, "\"原生\""},
      {"never splits a character", "原生", 4, "\"原\"... (6 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::quoteInput(c.raw, c.limit), c.quoted) << c.name;
}

TEST(DescribeJsonValue, SaysWhatAValueIsWithoutPrintingIt) {
  EXPECT_EQ(engine::describeJsonValue(nlohmann::json::parse("[[1],[2],[3]]")), "an array of 3 items");
  EXPECT_EQ(engine::describeJsonValue(nlohmann::json::parse(R"({"a":{}})")), "an object of 1 key");
  // Only the sizes are compared: a long string must be cut to the same length as quoteInput cuts
  // it with its default limit.
  EXPECT_EQ(engine::describeJsonValue(nlohmann::json(std::string(3000, 'z'))).size(),
            engine::quoteInput(std::string(3000, 'z')).size());
  EXPECT_EQ(engine::describeJsonValue(nlohmann::json(12)), "12");
  EXPECT_EQ(engine::describeJsonValue(nlohmann::json(true)), "true");
}

}  // namespace
