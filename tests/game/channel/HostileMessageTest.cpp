// Messages a broken or hostile host may send: each gives one readable error line and the
// receiver goes on serving the next message.
#include <string>
#include <vector>

#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "kit/host/HostMessageDelivery.h"
#include "kit/host/HostMessageQueue.h"
#include "tests/game/channel/ChannelFixture.h"

namespace {

// "1,1,...,1": `count` ones, two bytes each.
std::string manyOnes(std::size_t count) {
  std::string out;
  // The result takes 2 * count - 1 bytes, so one allocation is enough even for a million items:
  // three ones give "1,1,1", five bytes.
  out.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) out += i ? ",1" : "1";
  return out;
}

// The brackets balance, so the text is well-formed JSON and only its depth can be refused: deep(2)
// is "[[]]".
std::string deep(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The argument is a std::string because some cases hold NUL bytes, at which a plain C string would
// end.
struct HostileCase {
  const char* name;
  const char* method;
  std::string argument;
  const char* errorNames;  // a part of the one error line
};

class HostileMessageTest : public channel_test::ChannelFixture, public ::testing::WithParamInterface<HostileCase> {};

// Delivers the message by object name and method, then a good one by the same way. The log is
// cleared first, so only this message's errors count. The limit of 400 characters keeps a line
// from echoing a megabyte argument. The list of mails must hold just the second message's address,
// which also shows that a refused configuration is not passed on to the listener as an empty one.
TEST_P(HostileMessageTest, GivesOneBoundedErrorLineAndTheReceiverGoesOn) {
  const HostileCase& c = GetParam();
  makeReceiver();
  std::vector<std::string> mails;
  game::ClientIdeSystem::Control(world, game::ClientIde::ChannelInfo,
                                 [&mails](const game::ChannelObj& o) { mails.push_back(o.mail); });
  log->clear();

  kit::deliverHostMessage(world, {"ClientIdeMessage", c.method, c.argument});

  std::vector<std::string> errors;
  for (const auto& line : log->lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 1u) << c.name;
  EXPECT_NE(errors[0].find(c.errorNames), std::string::npos) << errors[0];
  EXPECT_LT(errors[0].size(), 400u) << c.name;
  // A NUL inside the line would cut it short for a reader that takes it as a C string.
  EXPECT_EQ(errors[0].find('\0'), std::string::npos) << c.name;

  kit::deliverHostMessage(world, {"ClientIdeMessage", "callChannel", R"({"mail":"after@example.com"})"});
  EXPECT_EQ(mails, (std::vector<std::string>{"after@example.com"})) << c.name;
}

const std::string kDeep = deep(100000);  // about 200 KB; a recursive walk of it overflows the stack

// The numbers in the expected texts follow from the arguments: 2 << 20 is 2097152 bytes and 1 <<
// 20 is 1048576 items. Of the thousand wrong items 997 are only counted, which leaves three to be
// named. The cases with NULs give their length by hand, because the constructor would otherwise
// stop at the first one: 19 counts both NULs and the tail. 1e400 is valid JSON but exceeds the
// largest double, about 1.8e308. When a literal changes, its length or count must change with it.
INSTANTIATE_TEST_SUITE_P(
    Messages, HostileMessageTest,
    ::testing::Values(
        HostileCase{"DeepChannelField", "callChannel", R"({"mail":)" + kDeep + "}", "levels deep"},
        HostileCase{"DeepChannelBody", "callChannel", kDeep, "levels deep"},
        HostileCase{"DeepNativeBody", "callNaviteData", kDeep, "levels deep"},
        HostileCase{"DeepNativeField", "callNaviteData", R"({"adList":[{"title":)" + kDeep + "}]}", "levels deep"},
        HostileCase{"DeepIconField", "callIconNaviteData", R"({"code":)" + kDeep + "}", "levels deep"},
        HostileCase{"DeepPathList", "callAbPath", kDeep, "levels deep"},
        HostileCase{"TwoMegabytesOfNoise", "callChannel", std::string(2 << 20, 'x'), "(2097152 bytes)"},
        HostileCase{"TwoMegabyteWrongField", "callNaviteData", R"({"code":")" + std::string(2 << 20, '9') + "\"}",
                    "\"code\" must be a 32-bit integer"},
        HostileCase{"TwoMegabyteArrayAsMail", "callChannel", R"({"mail":[)" + manyOnes(1 << 20) + "]}",
                    "\"mail\" must be a string, got an array of 1048576 items"},
        HostileCase{"ThousandBadItems", "callNaviteData", R"({"adList":[)" + manyOnes(1000) + "]}",
                    "and 997 more fields skipped"},
        HostileCase{"NulsInsideChannelText", "callChannel", std::string("{\"mail\":\"a\0b\"}\0tail", 19), "not valid JSON"},
        HostileCase{"NulsInsideNativeData", "callIconNaviteData", std::string("\0\0\0{}", 5), "not valid JSON"},
        HostileCase{"NumberBeyondADoubleInChannel", "callChannel", R"({"mail":"a@b.c","id":1e400})", "too large for a double"},
        HostileCase{"NumberBeyondADoubleInNativeData", "callNaviteData", R"({"code":-1e400})", "too large for a double"},
        HostileCase{"NumberBeyondADoubleInPathList", "callAbPath", R"(["a", 1e400])", "too large for a double"},
        HostileCase{"MegabyteOfDigitsBeyondADouble", "callIconNaviteData", "{\"code\":" + std::string(1 << 20, '9') + "}",
                    "too large for a double"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
