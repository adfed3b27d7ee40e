/*
 * Checks that a list of strings survives encoding to text and decoding back, and that malformed
 * text gives no value and an error message instead.
 */
#include <gtest/gtest.h>

#include "kit/host/HostList.h"

namespace {

TEST(HostList, RoundTripsAnyStrings) {
  const std::vector<std::string> items{"a.ab", "带 空格/路径.ab", "quote\"and,comma", ""};
  const std::string text = kit::encodeHostList(items);
  auto back = kit::decodeHostList(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, items);
  EXPECT_EQ(kit::encodeHostList({}), "[]");
}

TEST(HostList, BadTextIsAnErrorNotACrash) {
  // 1e400 fits the JSON number grammar but is too large for a double.
  for (const char* bad : {"", "not json", "{\"a\":1}", "[1,2]", "[\"ok\", null]", "[\"ok\", 1e400]"}) {
    std::string error;
    EXPECT_FALSE(kit::decodeHostList(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
