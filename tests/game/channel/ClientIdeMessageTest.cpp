/*
 * Exercises the receiver of host messages by calling its methods directly, or by posting messages
 * to the host system and stepping the world. ClientIdeSystem::Control leaves callbacks on the
 * receiver: channel requests queue in ActionCh, while the video, privacy and path callbacks wait
 * until an answer uses them up. SetUp makes the first receiver, which claims the static Instance
 * and sends "onReady", so tests that count log lines or commands clear those first or allow for
 * them. Fake mask and advertisement views record what the receiver passes on.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Operations.h"
#include "game/channel/ChannelViews.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/channel/JCLNaviteAdData.h"
#include "tests/game/channel/ChannelFixture.h"
#include "tests/TestNames.h"

using game::Channel;
using game::ChannelObj;
using game::ClientIde;
using game::ClientIdeMessage;
using game::ClientIdeSystem;
using game::Platform;

namespace {

// Stand-ins for the mask and the two advertisement views, recording what the receiver asks.
class FakeMask : public engine::Behaviour, public game::ChannelMaskView {
 public:
  void Show(std::string val) override { shown.push_back(std::move(val)); }
  std::vector<std::string> shown;
};

class FakeNativeView : public engine::Behaviour, public game::NativeAdView {
 public:
  void showNativeAD(const game::JCLNaviteAdData& data) override { received.push_back(data); }
  void onCallNativeClose() override { ++closed; }
  std::vector<game::JCLNaviteAdData> received;
  int closed = 0;
};

class FakeIconView : public engine::Behaviour, public game::IconNativeAdView {
 public:
  void showNativeAD(const game::JCLNaviteAdData& data) override { received.push_back(data); }
  void onCallNativeClose() override { ++closed; }
  // Handed out by reference and empty by default, so a test can leave the group unset or point it
  // at an object of its own.
  engine::Ref<engine::GameObject>& iconNativeGroup() override { return Icon_NativeGroup; }
  engine::Ref<engine::GameObject> Icon_NativeGroup;
  std::vector<game::JCLNaviteAdData> received;
  int closed = 0;
};

class ClientIdeMessageTest : public channel_test::ChannelFixture {
 protected:
  void SetUp() override {
    ChannelFixture::SetUp();
    receiver = &makeReceiver();
  }

  // Queues a channel-info request that records what it is answered with.
  void request(std::vector<ChannelObj>& into) {
    // The list is captured by reference and must outlive the request, which stays queued until a
    // reply takes it.
    ClientIdeSystem::Control(world, ClientIde::ChannelInfo, [&into](const ChannelObj& c) { into.push_back(c); });
  }

  // These are the values a receiver holds after creation, and the ones a key missing from the text
  // falls back to.
  void expectDefaults(const ChannelObj& c) {
    EXPECT_EQ(c.initChannel, Channel::Null);
    EXPECT_EQ(c.mail, "");
    EXPECT_FALSE(c.moreGames);
    EXPECT_FALSE(c.ysclBtn);
    EXPECT_FALSE(c.showMail);
    EXPECT_FALSE(c.showAdIcon);
    EXPECT_FALSE(c.showLogout);
    EXPECT_FALSE(c.showExit);
    EXPECT_EQ(c.platform, Platform::Null);
  }

  // The `extra` key matches no field, so the text also shows that unknown keys are passed over.
  static constexpr const char* kFull =
      R"({"channelName":"vivo","mail":"kefu@example.com","moreGames":true,"ysclBtn":true,"showMail":true,)"
      R"("showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Android","extra":42})";

  ClientIdeMessage* receiver = nullptr;
};

// All of this has happened inside makeReceiver, before any frame. The object is moved to the
// persistent scene, and "onReady" with an empty argument is the one command sent.
TEST_F(ClientIdeMessageTest, CreationClaimsTheSlotSurvivesLoadsAndAnnouncesItself) {
  EXPECT_TRUE(log->containsInfo("赋值自身instance"));
  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  EXPECT_EQ(receiver->gameObject().scene(), &world.persistentScene());
  EXPECT_TRUE(log->containsInfo("<color=#005aff> ============== Cell: onReady , parame:  ============ </color>"));
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0], (kit::HostCommand{"onReady", ""}));
  expectDefaults(receiver->channelObj());
  EXPECT_TRUE(receiver->ActionCh.empty());
}

TEST_F(ClientIdeMessageTest, CreationResetsTheConfigurationTheSceneSet) {
  // A scene load sets every field before the created call, as here inside a batch.
  world.beginBatch();
  engine::GameObject& object = world.createObject("Other");
  auto& fresh = object.addComponent<ClientIdeMessage>();
  // With Instance still pointing at the receiver from SetUp, the new one would destroy itself as a
  // duplicate. Clearing it before endBatch runs the creation call lets the new one take the slot.
  ClientIdeMessage::Instance = nullptr;
  fresh.initChannel = Channel::huawei;
  fresh.mail = "scene@example.com";
  fresh.showMail = fresh.moreGames = fresh.ysclBtn = fresh.showAdIcon = fresh.showLogout = fresh.showExit = true;
  fresh.platform = Platform::Pc;
  world.endBatch();
  EXPECT_EQ(ClientIdeMessage::Instance.get(), &fresh);
  EXPECT_EQ(fresh.initChannel, Channel::Null);
  EXPECT_EQ(fresh.mail, "");
  EXPECT_FALSE(fresh.showMail || fresh.moreGames || fresh.ysclBtn || fresh.showAdIcon || fresh.showLogout);
  EXPECT_EQ(fresh.platform, Platform::Null);
  EXPECT_TRUE(fresh.showExit);  // the one switch creation leaves alone
}

TEST_F(ClientIdeMessageTest, ItOutlivesTheSceneThatCreatedIt) {
  engine::Scene& next = world.createScene("Next");
  engine::Scene* first = world.activeScene();
  world.setActiveScene(next);
  ASSERT_NE(first, nullptr);
  world.unloadScene(*first);
  world.step(1.0f / 60);
  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  EXPECT_EQ(world.findObjectOfType<ClientIdeMessage>(), receiver);
}

TEST_F(ClientIdeMessageTest, ASecondReceiverDestroysItselfAndTheFirstKeepsItsState) {
  int videos = 0;
  std::vector<ChannelObj> answers;
  // State, a video callback and a channel request are all put in place first, so the end of the
  // test can show that the copy disturbed none of them.
  receiver->callChannel(kFull);
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool) { ++videos; });
  request(answers);
  host->calls.clear();

  ClientIdeMessage& copy = makeReceiver();
  engine::GameObject& copyObject = copy.gameObject();
  // A Ref turns empty once its object is destroyed, so it can be tested after the step, when the
  // plain references may no longer be used.
  engine::Ref<engine::GameObject> copyRef(copyObject);
  EXPECT_TRUE(log->containsInfo("销毁自身"));
  EXPECT_EQ(log->count("赋值自身instance"), 1u);
  EXPECT_TRUE(host->calls.empty());  // no second "onReady"
  world.step(1.0f / 60);
  EXPECT_FALSE(copyRef);

  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  EXPECT_EQ(receiver->initChannel, Channel::vivo);
  EXPECT_EQ(receiver->mail, "kefu@example.com");
  EXPECT_TRUE(receiver->showExit);
  receiver->callMsg("ok");
  receiver->callChannel("");
  EXPECT_EQ(videos, 1);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ClientIdeMessageTest, HostMessagesReachTheReceiverByName) {
  bool watched = false;
  std::string text = "unset";
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool ok) { watched = ok; });
  ClientIdeSystem::Control(world, ClientIde::YsclVal, [&](const std::string& t) { text = t; });
  // The first string is the name of the target object, which has to match the one makeReceiver
  // gave it. Posted messages wait in the queue and are delivered in the step.
  hostSystem->post({"ClientIdeMessage", "callMsg", "reward"});
  hostSystem->post({"ClientIdeMessage", "callYSVal", "政策"});
  hostSystem->post({"ClientIdeMessage", "hideNavite", "ignored"});
  world.step(1.0f / 60);
  EXPECT_TRUE(watched);
  EXPECT_EQ(text, "政策");
  EXPECT_TRUE(log->containsInfo("请添加广告预制体"));
  EXPECT_FALSE(log->containsError("hideNavite"));
}

TEST_F(ClientIdeMessageTest, EveryMessageIsABindableOperation) {
  for (const char* name : {"callMsg", "callFail", "callChannel", "callYSVal", "callAbPath", "abMask",
                           "callNaviteData", "hideNavite", "callIconNaviteData", "IconSetActive", "hideIconNavite"}) {
    EXPECT_TRUE(engine::findOperation(*receiver, name).has_value()) << name;
  }
}

TEST_F(ClientIdeMessageTest, EmptyChannelTextAnswersWithTheStoredDefaults) {
  std::vector<ChannelObj> answers;
  request(answers);
  // Empty text is an answer too: it takes the request off the queue and replies with the stored
  // configuration, which is still at its defaults.
  receiver->callChannel("");
  EXPECT_TRUE(log->containsInfo("使用默认参数"));
  ASSERT_EQ(answers.size(), 1u);
  expectDefaults(answers[0]);
  EXPECT_TRUE(receiver->ActionCh.empty());
}

TEST_F(ClientIdeMessageTest, EmptyChannelTextKeepsWhatWasStored) {
  receiver->callChannel(kFull);
  std::vector<ChannelObj> answers;
  request(answers);
  receiver->callChannel("");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].initChannel, Channel::vivo);
  EXPECT_EQ(answers[0].platform, Platform::Android);
}

TEST_F(ClientIdeMessageTest, AFullConfigurationIsStoredAndHandedOver) {
  std::vector<ChannelObj> answers;
  request(answers);
  receiver->callChannel(kFull);
  ASSERT_EQ(answers.size(), 1u);
  const ChannelObj& c = answers[0];
  EXPECT_EQ(c.initChannel, Channel::vivo);
  EXPECT_EQ(c.mail, "kefu@example.com");
  EXPECT_TRUE(c.moreGames && c.ysclBtn && c.showMail && c.showAdIcon && c.showExit && c.showLogout);
  EXPECT_EQ(c.platform, Platform::Android);
}

TEST_F(ClientIdeMessageTest, OnlyMailResetsEverythingElseToDefaults) {
  receiver->callChannel(kFull);
  std::vector<ChannelObj> answers;
  request(answers);
  receiver->callChannel(R"({"mail":"only@example.com"})");
  ASSERT_EQ(answers.size(), 1u);
  // The mail is checked and then cleared in a copy, so the remaining fields can go through
  // expectDefaults. Keys absent from the text do not keep the values of kFull.
  ChannelObj expected = answers[0];
  EXPECT_EQ(expected.mail, "only@example.com");
  expected.mail.clear();
  expectDefaults(expected);
  // Unlike creation, a parsed text resets this switch too: kFull had set it to true.
  EXPECT_FALSE(receiver->showExit);
}

struct BadChannelCase {
  const char* label;
  std::string text;
  // Text that the logged error must contain: the key, the rejected value or the kind of parse
  // failure.
  std::string errorNames;
  // What is stored afterwards: fields before the bad one take the new text's values.
  Channel channel;
  std::string mail;
  bool moreGames;
  Platform platform;
};

// GoogleTest finds this overload through the argument's namespace and prints the label rather than
// the raw bytes of the struct.
void PrintTo(const BadChannelCase& c, std::ostream* os) { *os << c.label; }

class ClientIdeMessageBadChannel : public ClientIdeMessageTest, public ::testing::WithParamInterface<BadChannelCase> {};

TEST_P(ClientIdeMessageBadChannel, StopsAtTheFirstBadValueAndAnswersNoOne) {
  const BadChannelCase& c = GetParam();
  // Stores known values that differ from the defaults, so a field kept from here can be told from
  // one that was reset.
  receiver->callChannel(
      R"({"channelName":"oppo","mail":"old@example.com","moreGames":true,"ysclBtn":true,"platform":"Ios"})");
  std::vector<ChannelObj> answers;
  // The request is made after that first text, which would have answered it. It must still be
  // queued at the end.
  request(answers);
  log->clear();

  receiver->callChannel(c.text);

  EXPECT_TRUE(log->containsError(c.errorNames)) << c.text;
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_EQ(receiver->initChannel, c.channel);
  EXPECT_EQ(receiver->mail, c.mail);
  EXPECT_EQ(receiver->moreGames, c.moreGames);
  EXPECT_TRUE(receiver->ysclBtn);  // always after the bad value
  EXPECT_EQ(receiver->platform, c.platform);
}

// Channel name, mail and moreGames are read in that order, with platform after them. In
// BooleanMidway the new name and mail are stored, then "yes" is rejected and moreGames keeps its
// old true. In PlatformAsNumber mail and moreGames are absent and have already fallen to "" and
// false when the 1 is rejected, so platform stays Ios. Text that is no JSON object changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientIdeMessageBadChannel,
    ::testing::Values(
        BadChannelCase{"BooleanMidway", R"({"channelName":"vivo","mail":"new@example.com","moreGames":"yes"})",
                       "moreGames", Channel::vivo, "new@example.com", true, Platform::Ios},
        BadChannelCase{"MailNotAString", R"({"channelName":"xiaomi","mail":5})", "mail", Channel::xiaomi,
                       "old@example.com", true, Platform::Ios},
        BadChannelCase{"ChannelNameWrongCase", R"({"channelName":"Vivo","mail":"new@example.com"})", "Vivo",
                       Channel::oppo, "old@example.com", true, Platform::Ios},
        BadChannelCase{"PlatformAsNumber", R"({"channelName":"wx","ysclBtn":true,"platform":1})", "platform",
                       Channel::wx, "", false, Platform::Ios},
        BadChannelCase{"NotAnObject", R"(["vivo"])", "not a JSON object", Channel::oppo, "old@example.com", true,
                       Platform::Ios},
        BadChannelCase{"NotJson", "{channelName:", "not valid JSON", Channel::oppo, "old@example.com", true,
                       Platform::Ios}),
    [](const ::testing::TestParamInfo<BadChannelCase>& info) { return std::string(info.param.label); });

TEST_F(ClientIdeMessageTest, ThreeRequestsAndTwoRepliesServeTheOldestFirst) {
  std::vector<std::string> order;
  // Each callback copies its own tag, so the recorded order tells which request a reply went to.
  // The third gets no reply and stays queued.
  for (const char* tag : {"first", "second", "third"})
    ClientIdeSystem::Control(world, ClientIde::ChannelInfo, [&order, tag](const ChannelObj& c) {
      order.push_back(std::string(tag) + ":" + c.mail);
    });
  receiver->callChannel(R"({"mail":"a"})");
  receiver->callChannel(R"({"mail":"b"})");
  EXPECT_EQ(order, (std::vector<std::string>{"first:a", "second:b"}));
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
}

TEST_F(ClientIdeMessageTest, EmptyVideoSuccessIsNotASuccess) {
  int calls = 0;
  ClientIdeSystem::Control(world, ClientIde::Video, "Cash", [&](bool) { ++calls; });
  // Empty text is logged like any reply but does not count as watched: the callback stays set and
  // the later "ok" uses it up.
  receiver->callMsg("");
  EXPECT_TRUE(log->containsInfo("接收成功"));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(receiver->Action);
  receiver->callMsg("ok");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(receiver->Action);
}

TEST_F(ClientIdeMessageTest, VideoSuccessWithoutCallbackOnlyLogs) {
  log->clear();
  receiver->callMsg("reward:Cash");
  ASSERT_EQ(log->lines().size(), 1u);
  EXPECT_EQ(log->lines()[0].text, "接收成功");
}

TEST_F(ClientIdeMessageTest, VideoFailureAnswersFalseOnce) {
  std::vector<bool> results;
  ClientIdeSystem::Control(world, ClientIde::Video, "revive", true, [&](bool ok) { results.push_back(ok); });
  // The first failure answers false and removes the callback, so the second finds nothing to call.
  receiver->callFail("no fill");
  receiver->callFail("again");
  EXPECT_TRUE(log->containsInfo("err：no fill"));
  EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(ClientIdeMessageTest, EmptyPrivacyTextIsStillHandedOver) {
  std::vector<std::string> texts;
  ClientIdeSystem::Control(world, ClientIde::YsclVal, [&](const std::string& t) { texts.push_back(t); });
  // Unlike the video reply, empty text is handed on here and uses up the callback, so "late"
  // reaches no one.
  receiver->callYSVal("");
  receiver->callYSVal("late");
  EXPECT_TRUE(log->containsInfo("没有接收到参数"));
  EXPECT_EQ(texts, (std::vector<std::string>{""}));
}

TEST_F(ClientIdeMessageTest, PathListArrivesAsAJsonArray) {
  std::vector<std::vector<std::string>> lists;
  ClientIdeSystem::Control(world, ClientIde::ABPath, [&](const std::vector<std::string>& p) { lists.push_back(p); });
  // Text that is no JSON array is logged as an error and leaves the callback waiting for a proper
  // list.
  receiver->callAbPath("not a list");
  EXPECT_TRUE(log->containsError("callAbPath"));
  EXPECT_TRUE(receiver->ActionAb);
  receiver->callAbPath(R"(["/data/a.pk","","/data/路径.pk"])");
  receiver->callAbPath(R"(["/late.pk"])");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0], (std::vector<std::string>{"/data/a.pk", "", "/data/路径.pk"}));
}

TEST_F(ClientIdeMessageTest, MaskIsHiddenThroughItsShow) {
  receiver->abMask("x");
  EXPECT_TRUE(log->containsError("JADMask"));
  // FakeMask implements ChannelMaskView and is no JADMask, so the receiver has to find the mask
  // through the interface.
  auto& mask = world.createObject("Mask").addComponent<FakeMask>();
  receiver->abMask("hide");
  EXPECT_EQ(mask.shown, (std::vector<std::string>{"hide"}));
}

constexpr const char* kAd =
    R"({"code":200,"adList":[{"adId":"ad-7","title":"标题","imgUrlList":["http://a/1.png"],"creativeType":3}],)"
    R"("config":{"isTest":true,"closePosY":40},"icon":{"type":2,"horizontal":"left"}})";

TEST_F(ClientIdeMessageTest, NativeDataWithoutViewAsksForThePrefab) {
  log->clear();
  // SetUp adds no views, so each call ends in a log line. The first three share one text, hence
  // the counts 1, 2 and 3; hideIconNavite has its own, which does not contain the shared one.
  receiver->callNaviteData(kAd);
  EXPECT_TRUE(log->containsInfo("接受到调用命令================>"));
  EXPECT_TRUE(log->containsInfo("请添加广告预制体"));
  receiver->callIconNaviteData(kAd);
  EXPECT_EQ(log->count("请添加广告预制体"), 2u);
  receiver->hideNavite();
  EXPECT_EQ(log->count("请添加广告预制体"), 3u);
  receiver->hideIconNavite();
  EXPECT_TRUE(log->containsInfo("请添加ICON广告预制体"));
}

TEST_F(ClientIdeMessageTest, NativeDataGoesToItsOwnView) {
  auto& native = world.createObject("Native").addComponent<FakeNativeView>();
  auto& icon = world.createObject("Icon").addComponent<FakeIconView>();
  receiver->callNaviteData(kAd);
  ASSERT_EQ(native.received.size(), 1u);
  EXPECT_TRUE(icon.received.empty());
  EXPECT_EQ(native.received[0].code, 200);
  ASSERT_EQ(native.received[0].adList.size(), 1u);
  EXPECT_EQ(native.received[0].adList[0].adId, "ad-7");
  EXPECT_EQ(native.received[0].config.closePosY, 40);

  // The same text now goes to the icon view alone: after both calls each view holds one record,
  // though both are in the world.
  receiver->callIconNaviteData(kAd);
  ASSERT_EQ(icon.received.size(), 1u);
  EXPECT_EQ(icon.received[0].icon.type, 2);
  EXPECT_EQ(native.received.size(), 1u);

  receiver->hideNavite();
  receiver->hideIconNavite();
  EXPECT_EQ(native.closed, 1);
  EXPECT_EQ(icon.closed, 1);
  EXPECT_FALSE(log->containsInfo("请添加广告预制体"));
}

TEST_F(ClientIdeMessageTest, NativeDataThatIsNoRecordIsALoadFailure) {
  auto& native = world.createObject("Native").addComponent<FakeNativeView>();
  auto& icon = world.createObject("Icon").addComponent<FakeIconView>();
  receiver->callNaviteData("<html>");
  receiver->callIconNaviteData("");
  EXPECT_TRUE(log->containsInfo("原生加载失败"));
  EXPECT_TRUE(log->containsInfo("原生ICON加载失败"));
  EXPECT_TRUE(native.received.empty());
  EXPECT_TRUE(icon.received.empty());
}

struct IconSwitchCase {
  std::string text;
  bool active;
};

// The quotes make the trailing space in "true " visible in test output.
void PrintTo(const IconSwitchCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ClientIdeMessageIconSwitch : public ClientIdeMessageTest, public ::testing::WithParamInterface<IconSwitchCase> {};

TEST_P(ClientIdeMessageIconSwitch, OnlyTheExactTextTrueShowsTheGroup) {
  auto& icon = world.createObject("Icon").addComponent<FakeIconView>();
  engine::GameObject& group = world.createObject("Icon_NativeGroup");
  icon.Icon_NativeGroup = engine::Ref<engine::GameObject>(group);
  // Starts the group in the opposite state, so a call that did nothing would fail the test.
  group.setActive(!GetParam().active);
  receiver->IconSetActive(GetParam().text);
  EXPECT_EQ(group.activeLocally(), GetParam().active);
}

// Case and trailing space count: "True" and "true " both hide the group. One row is active and
// takes a fixed name; the others put their index in the name, which tells them apart whatever
// fromText makes of the text.
INSTANTIATE_TEST_SUITE_P(Texts, ClientIdeMessageIconSwitch,
                         ::testing::Values(IconSwitchCase{"true", true}, IconSwitchCase{"True", false},
                                           IconSwitchCase{"false", false}, IconSwitchCase{"", false},
                                           IconSwitchCase{"true ", false}),
    ([](const auto& info) { return info.param.active ? std::string("ExactlyTrue") : "Not" + std::to_string(info.index) + testnames::fromText(info.param.text); }));

TEST_F(ClientIdeMessageTest, IconSwitchWithoutViewDoesNothingAndWithoutGroupSaysSo) {
  log->clear();
  // Without a view the call leaves no line, not even an error. Once a view exists, its empty group
  // reference is reported by name.
  receiver->IconSetActive("true");
  EXPECT_TRUE(log->lines().empty());
  world.createObject("Icon").addComponent<FakeIconView>();
  receiver->IconSetActive("true");
  EXPECT_TRUE(log->containsError("Icon_NativeGroup"));
}

}  // namespace
