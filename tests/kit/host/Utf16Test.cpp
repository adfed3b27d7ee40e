/*
 * Converts text between UTF-8 and UTF-16 and checks that well-formed text survives the round trip,
 * while malformed input yields U+FFFD and the text around it is kept.
 */
#include <gtest/gtest.h>

#include "kit/host/Utf16.h"

namespace {

TEST(Utf16, ChineseAndCharactersBeyondTheBmpRoundTrip) {
  const std::string text = "已清除数据，即将退出游戏！ ok 🙂";
  const std::u16string wide = kit::utf8ToUtf16(text);
  EXPECT_EQ(wide.substr(0, 3), u"已清除");
  EXPECT_EQ(wide.substr(wide.size() - 2), u"\U0001F642");  // a surrogate pair
  EXPECT_EQ(kit::utf16ToUtf8(wide), text);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  // The literal is split because "b" would otherwise be read as a further hex digit of \xFF.
  EXPECT_EQ(kit::utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(kit::utf8ToUtf16("\xE4\xBD"), u"\uFFFD");          // cut short
  EXPECT_EQ(kit::utf8ToUtf16("\xC0\xAF"), u"\uFFFD");          // overlong '/'
  EXPECT_EQ(kit::utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");      // an encoded surrogate
  EXPECT_EQ(kit::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // unpaired surrogate
}

}  // namespace
