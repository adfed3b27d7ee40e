/*
 * Checks how kit::parseHostScript turns lines of time, object, method and argument into timed
 * messages, and how it reports the lines it cannot use.
 */
#include <gtest/gtest.h>

#include "kit/host/HostScript.h"

namespace {

TEST(HostScript, ParsesTimesNamesAndTheRestOfTheLineAsArgument) {
  std::vector<std::string> errors;
  const auto entries = kit::parseHostScript(
      "# a recorded session\n"
      "0.5 ClientIdeMessage callMsg reward: revive ok\n"
      "\n"
      "0 ClientIdeMessage callChannel {\"mail\": \"a@b.c\"}\r\n"
      "1.25 ClientIdeMessage hideNavite\n"
      "2 Mask abMask \n",
      "session.txt", errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(entries.size(), 4u);
  // Entries are ordered by time, not by place in the text: the line at 0 comes before the one at
  // 0.5 written above it.
  EXPECT_EQ(entries[0].at, 0.0);
  EXPECT_EQ(entries[0].message, (kit::HostMessage{"ClientIdeMessage", "callChannel", "{\"mail\": \"a@b.c\"}"}));
  EXPECT_EQ(entries[1].at, 0.5);
  EXPECT_EQ(entries[1].message.argument, "reward: revive ok");
  // A line without an argument is valid and gives an empty one.
  EXPECT_EQ(entries[2].message, (kit::HostMessage{"ClientIdeMessage", "hideNavite", ""}));
  EXPECT_EQ(entries[3].message, (kit::HostMessage{"Mask", "abMask", ""}));
}

TEST(HostScript, BadLinesAreNamedAndSkipped) {
  std::vector<std::string> errors;
  const auto entries = kit::parseHostScript(
      "soon Obj m x\n"
      "1 OnlyObject\n"
      "-1 Obj m x\n"
      "3 Obj m fine\n",
      "bad.txt", errors);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message.argument, "fine");
  ASSERT_EQ(errors.size(), 3u);
  // Errors carry the source name and a line number counted from 1, and one bad line does not stop
  // the rest.
  EXPECT_NE(errors[0].find("bad.txt:1"), std::string::npos);
  EXPECT_NE(errors[0].find("'soon'"), std::string::npos);
  EXPECT_NE(errors[1].find("bad.txt:2"), std::string::npos);
  EXPECT_NE(errors[2].find("bad.txt:3"), std::string::npos);
}

}  // namespace
