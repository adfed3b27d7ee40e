/*
 * Checks how ClientIdeSystem turns a command into a log line and a host call, and what it leaves
 * in the ClientIdeMessage receiver. A table of cases sends one command each and compares the log,
 * the fake host's recorded call and the receiver's slots. Hand-written tests then play the host's
 * answers through the receiver to see which stored callback runs, and how often. A second table
 * runs the callback-storing routes with no receiver in the world. The order under test throughout
 * is log, store the callback, then call the host.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "tests/game/channel/ChannelFixture.h"

using game::ChannelObj;
using game::ClientIde;
using game::ClientIdeSystem;

namespace {

using channel_test::ChannelFixture;

// Rebuilds the line expected for ad, toast and quit commands. The route test compares the whole
// text, so spacing, colour and the spelling "parame" must match exactly.
std::string blue(const std::string& name, const std::string& parameter) {
  return "<color=#005aff> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>";
}
// Same layout in the other colour, expected for the three requests that bring data back: channel
// info, privacy text and path list.
std::string yellow(const std::string& name, const std::string& parameter) {
  return "<color=#fbff00> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>";
}

// Names the one receiver member that a route should leave filled; None means that all four members
// checked by the route test stay empty.
enum class Slot { None, Video, Channel, PrivacyText, PathList };

// One call with everything it should cause. The log line and the argument are separate fields
// because they can differ: the PrivacyText row logs a Chinese caption as its parameter but sends
// the host an empty argument.
struct RouteCase {
  const char* label;
  // Takes the world as a parameter because the table is built before any fixture exists. Each
  // lambda also fixes which overload of Control is exercised.
  std::function<kit::HostCallResult(engine::World&)> send;
  std::string logLine;
  std::string method;
  std::string argument;
  Slot filled;
};

// The callbacks of the table; they are never answered here.
void onVideo(bool) {}
void onChannel(const ChannelObj&) {}
void onText(const std::string&) {}
void onPaths(const std::vector<std::string>&) {}

// The static local is built on the first call, when the suite collects its parameters, and lives
// until the program ends, so the returned reference stays valid.
const std::vector<RouteCase>& routeCases() {
  // A set test flag changes the name in both places: Native with "101" and true logs and sends
  // "TestADShowNative", while false gives the same result as leaving the flag out. The last row
  // calls SendPathCommand directly to cover a path request with a parameter.
  static const std::vector<RouteCase> cases = {
      {"NameOnly", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Quit); },
       blue("ADShowQuit", ""), "ADShowQuit", "", Slot::None},
      {"NameAndParameter", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Native, "101"); },
       blue("ADShowNative", "101"), "ADShowNative", "101", Slot::None},
      {"TestFlagSet", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Native, "101", true); },
       blue("TestADShowNative", "101"), "TestADShowNative", "101", Slot::None},
      {"TestFlagClear", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Native, "101", false); },
       blue("ADShowNative", "101"), "ADShowNative", "101", Slot::None},
      {"NameAndTestFlagSet", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Interstitial, true); },
       blue("TestADInterstitial", ""), "TestADInterstitial", "", Slot::None},
      {"NameAndTestFlagClear",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Interstitial, false); },
       blue("ADInterstitial", ""), "ADInterstitial", "", Slot::None},
      {"ToastText",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Toast, "已清除数据，即将退出游戏！"); },
       blue("ADShowTost", "已清除数据，即将退出游戏！"), "ADShowTost", "已清除数据，即将退出游戏！", Slot::None},
      {"VideoWithCallback",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Video, "revive", onVideo); },
       blue("ADShowVideo", "revive"), "ADShowVideo", "revive", Slot::Video},
      {"TestVideoWithCallback",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Video, "Cash", true, onVideo); },
       blue("TestADShowVideo", "Cash"), "TestADShowVideo", "Cash", Slot::Video},
      {"VideoTestFlagClear",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Video, "Cash", false, onVideo); },
       blue("ADShowVideo", "Cash"), "ADShowVideo", "Cash", Slot::Video},
      {"ChannelInfo", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::ChannelInfo, onChannel); },
       yellow("onChannelInfo", ""), "onChannelInfo", "", Slot::Channel},
      {"ChannelInfoWithParameter",
       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::ChannelInfo, "again", onChannel); },
       yellow("onChannelInfo", "again"), "onChannelInfo", "again", Slot::Channel},
      {"PrivacyText", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::YsclVal, onText); },
       yellow("YinSiZhengCeVal", "隐私政策内容"), "YinSiZhengCeVal", "", Slot::PrivacyText},
      {"PathList", [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::ABPath, onPaths); },
       yellow("onAbPath", ""), "onAbPath", "", Slot::PathList},
      {"PathListRouteWithParameter",
       [](engine::World& w) { return ClientIdeSystem::SendPathCommand(w, ClientIde::ABPath, "x", onPaths); },
       yellow("onAbPath", "x"), "onAbPath", "x", Slot::PathList},
  };
  return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RouteCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.label; }

// Adds only the parameter interface, since the channel fixture already brings the GoogleTest base
// class; TestWithParam would bring in a second one.
class ClientIdeSystemRoute : public ChannelFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ClientIdeSystemRoute, LogsItsLineSendsTheCommandAndFillsOnlyItsSlot) {
  const RouteCase& c = GetParam();
  // The receiver must exist before the send, otherwise the storing routes fail without reaching
  // the host.
  game::ClientIdeMessage& receiver = makeReceiver();
  // Drops whatever the setup recorded, so that the first log line and the single host call below
  // can only come from this send.
  host->calls.clear();
  log->clear();

  const kit::HostCallResult result = c.send(world);

  EXPECT_TRUE(result.ok()) << result.error;
  // Stops the test here when nothing was logged, because front() on an empty list is undefined.
  ASSERT_FALSE(log->lines().empty());
  EXPECT_EQ(log->lines().front().text, c.logLine);
  EXPECT_EQ(log->lines().front().level, engine::LogLevel::Info);
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0], (kit::HostCommand{c.method, c.argument}));
  // Every slot is checked in both directions: the VideoWithCallback row needs Action filled and
  // the other three empty. Channel callbacks are held in a list, so that slot is checked by its
  // size.
  EXPECT_EQ(static_cast<bool>(receiver.Action), c.filled == Slot::Video);
  EXPECT_EQ(receiver.ActionCh.size(), c.filled == Slot::Channel ? 1u : 0u);
  EXPECT_EQ(static_cast<bool>(receiver.ActionString), c.filled == Slot::PrivacyText);
  EXPECT_EQ(static_cast<bool>(receiver.ActionAb), c.filled == Slot::PathList);
}

// The label becomes the last part of the test name, so labels must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryControl, ClientIdeSystemRoute, ::testing::ValuesIn(routeCases()),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.label); });

// An empty name gets no special treatment: with the flag set the result is the bare prefix "Test".
TEST(ClientIdeSystemTestName, PrefixesOnlyWhenTheFlagIsSet) {
  EXPECT_EQ(ClientIdeSystem::testName("ADShowVideo", true), "TestADShowVideo");
  EXPECT_EQ(ClientIdeSystem::testName("ADShowVideo", false), "ADShowVideo");
  EXPECT_EQ(ClientIdeSystem::testName("", true), "Test");
}

class ClientIdeSystemTest : public ChannelFixture {};

// The hook runs inside the host call, so it sees the receiver just as an immediate answer would. A
// name is recorded only if its slot is already filled; a route that stored its callback after the
// call would be missing from the list.
TEST_F(ClientIdeSystemTest, TheCallbackIsStoredBeforeTheHostIsCalled) {
  game::ClientIdeMessage& receiver = makeReceiver();
  std::vector<std::string> seen;
  host->onCall = [&](const std::string& method, const std::string&) {
    if (method == "TestADShowVideo" && receiver.Action) seen.push_back(method);
    if (method == "onChannelInfo" && receiver.ActionCh.size() == 1) seen.push_back(method);
    if (method == "YinSiZhengCeVal" && receiver.ActionString) seen.push_back(method);
    if (method == "onAbPath" && receiver.ActionAb) seen.push_back(method);
  };
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", true, onVideo);
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo, onChannel);
  ClientIdeSystem::Control(world, ClientIde::YsclVal, onText);
  ClientIdeSystem::Control(world, ClientIde::ABPath, onPaths);
  EXPECT_EQ(seen, (std::vector<std::string>{"TestADShowVideo", "onChannelInfo", "YinSiZhengCeVal", "onAbPath"}));
}

TEST_F(ClientIdeSystemTest, ASecondVideoRequestReplacesTheFirst) {
  game::ClientIdeMessage& receiver = makeReceiver();
  int first = 0, second = 0;
  ClientIdeSystem::Control(world, ClientIde::Video, "revive", true, [&](bool) { ++first; });
  // Success adds 1 and failure adds 100, so a total of 1 proves exactly one successful answer. Had
  // the late callFail still reached the callback, the total would be 101.
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", true, [&](bool ok) { second += ok ? 1 : 100; });
  receiver.callMsg("done");
  receiver.callMsg("done");
  receiver.callFail("late");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The video route writes its slot even when no callback is given, so the earlier callback is
// overwritten with an empty one and the answer finds nothing to run.
TEST_F(ClientIdeSystemTest, AVideoRequestWithoutCallbackEmptiesThePendingOne) {
  game::ClientIdeMessage& receiver = makeReceiver();
  int called = 0;
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool) { ++called; });
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash");
  EXPECT_FALSE(receiver.Action);
  receiver.callMsg("done");
  EXPECT_EQ(called, 0);
}

// Only the video command keeps a bool callback. With other names the callback is dropped but the
// command still goes out, and the pending video stays in place to receive the answer.
TEST_F(ClientIdeSystemTest, ACallbackWithAnyOtherNameIsDiscardedAndLeavesThePendingVideo) {
  game::ClientIdeMessage& receiver = makeReceiver();
  int video = 0, other = 0;
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool) { ++video; });
  ClientIdeSystem::Control(world, ClientIde::Native, "101", [&](bool) { ++other; });
  ClientIdeSystem::Control(world, ClientIde::Interstitial, "", true, [&](bool) { ++other; });
  receiver.callMsg("done");
  EXPECT_EQ(video, 1);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(sent("TestADInterstitial", ""));
}

// Text and path slots hold one callback, so the second request wins. Channel callbacks wait in
// line, and each answer takes the oldest.
TEST_F(ClientIdeSystemTest, PrivacyAndPathRequestsReplaceWhileChannelRequestsQueue) {
  game::ClientIdeMessage& receiver = makeReceiver();
  std::vector<std::string> got;
  ClientIdeSystem::Control(world, ClientIde::YsclVal, [&](const std::string& t) { got.push_back("text1:" + t); });
  ClientIdeSystem::Control(world, ClientIde::YsclVal, [&](const std::string& t) { got.push_back("text2:" + t); });
  ClientIdeSystem::Control(world, ClientIde::ABPath,
                           [&](const std::vector<std::string>& p) { got.push_back("paths1:" + p.at(0)); });
  ClientIdeSystem::Control(world, ClientIde::ABPath,
                           [&](const std::vector<std::string>& p) { got.push_back("paths2:" + p.at(0)); });
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo, [&](const ChannelObj&) { got.push_back("ch1"); });
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo, [&](const ChannelObj&) { got.push_back("ch2"); });
  EXPECT_EQ(receiver.ActionCh.size(), 2u);

  // The first answer empties the slot, so "again" and "/b.pk" reach no callback and must not
  // appear in the result. The two channel answers are both used, giving "ch1" and then "ch2", even
  // though their text is empty.
  receiver.callYSVal("policy");
  receiver.callYSVal("again");
  receiver.callAbPath(R"(["/a.pk"])");
  receiver.callAbPath(R"(["/b.pk"])");
  receiver.callChannel("");
  receiver.callChannel("");
  EXPECT_EQ(got, (std::vector<std::string>{"text2:policy", "paths2:/a.pk", "ch1", "ch2"}));
}

// Has no argument field because these calls must never reach the host; only the log and the
// missing method are checked.
struct NoReceiverCase {
  const char* label;
  std::function<kit::HostCallResult(engine::World&)> send;
  std::string logLine;
  std::string method;
};

void PrintTo(const NoReceiverCase& c, std::ostream* os) { *os << c.label; }

class ClientIdeSystemNoReceiver : public ChannelFixture, public ::testing::WithParamInterface<NoReceiverCase> {};

// No receiver is created here, on purpose. The info line must still appear because logging comes
// before the receiver is needed, and the error must name the method so that the failed command can
// be recognised.
TEST_P(ClientIdeSystemNoReceiver, ARouteThatKeepsACallbackFailsBeforeTheHost) {
  const NoReceiverCase& c = GetParam();
  const kit::HostCallResult result = c.send(world);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(log->containsInfo(c.logLine));
  EXPECT_TRUE(log->containsError("no ClientIdeMessage receiver"));
  EXPECT_TRUE(log->containsError(c.method));
  EXPECT_FALSE(sentMethod(c.method));
}

// The last row has no callback and fails all the same, because the video route needs the receiver
// to empty its slot. The TestVideo row expects the prefixed name in the error as well.
INSTANTIATE_TEST_SUITE_P(
    StoringRoutes, ClientIdeSystemNoReceiver,
    ::testing::Values(
        NoReceiverCase{"ChannelInfo",
                       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::ChannelInfo, onChannel); },
                       yellow("onChannelInfo", ""), "onChannelInfo"},
        NoReceiverCase{"PrivacyText",
                       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::YsclVal, onText); },
                       yellow("YinSiZhengCeVal", "隐私政策内容"), "YinSiZhengCeVal"},
        NoReceiverCase{"PathList",
                       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::ABPath, onPaths); },
                       yellow("onAbPath", ""), "onAbPath"},
        NoReceiverCase{"TestVideo",
                       [](engine::World& w) {
                         return ClientIdeSystem::Control(w, ClientIde::Video, "Cash", true, onVideo);
                       },
                       blue("TestADShowVideo", "Cash"), "TestADShowVideo"},
        NoReceiverCase{"VideoWithoutCallback",
                       [](engine::World& w) { return ClientIdeSystem::Control(w, ClientIde::Video, "Cash"); },
                       blue("ADShowVideo", "Cash"), "ADShowVideo"}),
    [](const ::testing::TestParamInfo<NoReceiverCase>& info) { return std::string(info.param.label); });

TEST_F(ClientIdeSystemTest, WithoutReceiverChannelInfoIsNotSentWhilePlainCommandsAre) {
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo, onChannel);
  ClientIdeSystem::Control(world, ClientIde::Native, "101");
  // A callback on a non-video command is discarded, so no receiver is needed. This send and the
  // one before it make up the two recorded calls.
  ClientIdeSystem::Control(world, ClientIde::Native, "101", onVideo);
  EXPECT_FALSE(sentMethod("onChannelInfo"));
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_TRUE(sent("ADShowNative", "101"));
}

// A name in the fake host's missing set makes that call fail. The failure belongs to this one
// call: it shows in the result and the log, and the Quit that follows succeeds.
TEST_F(ClientIdeSystemTest, AHostWithoutTheMethodIsAnErrorLineAndTheResultSaysSo) {
  host->missing.insert("ADShowMoreExciting");
  const kit::HostCallResult result = ClientIdeSystem::Control(world, ClientIde::MoreExciting);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(log->containsInfo(blue("ADShowMoreExciting", "")));
  EXPECT_TRUE(log->containsError("ADShowMoreExciting"));
  // The next command goes out as usual.
  EXPECT_TRUE(ClientIdeSystem::Control(world, ClientIde::Quit).ok());
}

// The answer arrives while Control is still running. The callback must already be stored then, and
// Control must not write the slot again afterwards, or a used callback would remain pending.
TEST_F(ClientIdeSystemTest, AHostThatAnswersInsideTheCallFindsTheVideoCallback) {
  game::ClientIdeMessage& receiver = makeReceiver();
  host->onCall = [&](const std::string& method, const std::string&) {
    if (method == "ADShowVideo") receiver.callMsg("reward");
  };
  bool watched = false;
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool ok) { watched = ok; });
  EXPECT_TRUE(watched);
  EXPECT_FALSE(receiver.Action);
}

}  // namespace
