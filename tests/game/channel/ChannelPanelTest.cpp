// The channel panel, the advertisement-icon switch and the mask, on hand-built objects.
#include <string>

#include "engine/ui/installUi.h"
#include "game/core/GameTexts.h"
#include "engine/ui/Text.h"
#include "game/channel/ADEvent.h"
#include "game/channel/AdShowIcon.h"
#include "game/channel/JADMask.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/channel/ChannelFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ChannelPanelTest : public channel_test::ChannelFixture {
 protected:
  // The receiver and the texts are in place before the panel exists, because the panel sends its
  // request for the configuration as soon as the batch ends. Each test therefore starts with that
  // request already sent and the panel listening on ActionCh.
  void SetUp() override {
    ChannelFixture::SetUp();
    engine::installUi(world);
    game::installGameTexts(world);
    receiver = &makeReceiver();
    engine::GameObject& root = world.createObject("ChannelServices");
    mail = &world.createObject("MailLine", &root);
    mailText = &mail->addComponent<engine::Text>();
    more = &world.createObject("MoreGameButton", &root);
    privacy = &world.createObject("PrivacyEntries", &root);
    logout = &world.createObject("LogoutButton", &root);
    // The scene's references are set before the panel's creation call, as the loader does.
    world.beginBatch();
    panel = &root.addComponent<game::ADEvent>();
    panel->Email = mail;
    panel->MoreGame = more;
    panel->YsclBtn = privacy;
    panel->LogoutBtn = logout;
    world.endBatch();
  }

  // Rounds to the nearest whole frame by adding 0.5 before the cast: 1.9 s gives 114 steps and
  // 0.15 s gives 9. Stepping frame by frame lets a countdown grow as it does in play, which one
  // long step would not show.
  void stepSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
  }
  // Adds each comparison as 0 or 1, so a call counts when both its method and its text match. The
  // text is the Chinese line of the table word for word; a change there must be made here too.
  int notices() const {
    int n = 0;
    for (const auto& c : host->calls) n += c.method == "ADShowTost" && c.argument == "已清除数据，即将退出游戏！";
    return n;
  }

  // Filled by SetUp and owned by the world. A pointer must not be used once its object has been
  // destroyed.
  game::ClientIdeMessage* receiver = nullptr;
  game::ADEvent* panel = nullptr;
  engine::GameObject* mail = nullptr;
  engine::Text* mailText = nullptr;
  engine::GameObject* more = nullptr;
  engine::GameObject* privacy = nullptr;
  engine::GameObject* logout = nullptr;
};

// No answer is given here: the request went out during SetUp, and one frame without a reply must
// not hide the buttons.
TEST_F(ChannelPanelTest, AsksForTheConfigurationWhenCreatedAndKeepsItsStateUntilTheAnswer) {
  EXPECT_TRUE(sent("onChannelInfo", ""));
  ASSERT_EQ(receiver->ActionCh.size(), 1u);
  world.step(kFrame);
  EXPECT_TRUE(more->activeLocally());
  EXPECT_TRUE(logout->activeLocally());
}

// One answer of the host and what the panel must show after it. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct ConfigCase {
  const char* name;
  const char* json;
  bool mail, more, privacy, logout;
  const char* mailText;
};

class ChannelConfigTest : public ChannelPanelTest, public ::testing::WithParamInterface<ConfigCase> {};

// The answer goes in through the receiver, so the path from the host's message to the panel's
// listener is tested as well. The mail text is compared even where the mail line is hidden.
TEST_P(ChannelConfigTest, ShowsWhatTheConfigurationAllows) {
  receiver->callChannel(GetParam().json);
  EXPECT_EQ(mail->activeLocally(), GetParam().mail);
  EXPECT_EQ(more->activeLocally(), GetParam().more);
  EXPECT_EQ(privacy->activeLocally(), GetParam().privacy);
  EXPECT_EQ(logout->activeLocally(), GetParam().logout);
  EXPECT_EQ(mailText->text(), GetParam().mailText);
}

// The four flags stand in the order mail, more, privacy, logout. A switch left out of the answer
// counts as false: the second case names neither ysclBtn nor showLogout, so both of those objects
// are hidden. An empty answer hides all four and still writes the mail line with nothing after its
// colon.
const ConfigCase kConfigs[] = {
    {"Everything", R"({"mail":"help@example.com","moreGames":true,"ysclBtn":true,"showMail":true,"showLogout":true})",
     true, true, true, true, "客服邮箱:help@example.com"},
    {"MailHiddenStillWritten", R"({"mail":"help@example.com","showMail":false,"moreGames":true})", false, true, false,
     false, "客服邮箱:help@example.com"},
    {"EmptyMail", R"({"mail":"","showMail":true,"showLogout":true})", true, false, false, true, "客服邮箱:"},
    {"EmptyAnswerMeansDefaults", "", false, false, false, false, "客服邮箱:"},
    // The exit and icon switches belong to other screens.
    {"ExitAndIconAreNotThePanels", R"({"showExit":true,"showAdIcon":true})", false, false, false, false, "客服邮箱:"},
};

INSTANTIATE_TEST_SUITE_P(Configs, ChannelConfigTest, ::testing::ValuesIn(kConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel goes at once, not at the end of a frame, so the answer arrives with no step between.
// Its listener must have left the list by then, or the call would reach a destroyed component.
TEST_F(ChannelPanelTest, AnAnswerAfterThePanelIsGoneIsDropped) {
  world.destroyImmediate(panel->gameObject());
  receiver->callChannel(R"({"showMail":true})");
  EXPECT_TRUE(receiver->ActionCh.empty());
}

// Quit only sends a command to the host, unlike Logout, which makes the game itself quit after a
// count.
TEST_F(ChannelPanelTest, ButtonsSendTheirCommands) {
  panel->More();
  panel->yinsi();
  panel->Quit();
  EXPECT_TRUE(sent("ADShowMoreExciting", ""));
  EXPECT_TRUE(sent("YinSiZhengCe", ""));
  EXPECT_TRUE(sent("ADShowQuit", ""));
  EXPECT_FALSE(world.app().quitRequested()) << "quitting is the host's exit flow";
}

// One number and one string are stored, so both kinds must be gone, and gone before the first
// frame of the count. The count ends between 114 frames (1.9 s) and 123 frames (2.05 s).
// Afterwards the flag is down and the timer is back at zero, ready for another count.
TEST_F(ChannelPanelTest, LogoutClearsTheStoreAndQuitsAfterTwoSeconds) {
  world.prefs().setInt(game::prefkeys::kCash, 500);
  world.prefs().setString(game::prefkeys::kPrivacyAgreed, "Agreed");
  panel->Logout();
  EXPECT_EQ(notices(), 1);
  EXPECT_FALSE(world.prefs().hasKey(game::prefkeys::kCash)) << "the notice says the data was cleared";
  EXPECT_FALSE(world.prefs().hasKey(game::prefkeys::kPrivacyAgreed));
  stepSeconds(1.9f);
  EXPECT_FALSE(world.app().quitRequested());
  stepSeconds(0.15f);
  EXPECT_TRUE(world.app().quitRequested());
  EXPECT_FALSE(panel->StartCount);
  EXPECT_EQ(panel->timer, 0.0f);
}

// The second press comes at 1.5 s. After 1.9 s more, 3.4 s have passed since the first press, so a
// count that had not restarted would have quit long before. The quit is due 2 s after the second
// press.
TEST_F(ChannelPanelTest, LogoutTwiceQuitsTwoSecondsAfterTheSecondPress) {
  panel->Logout();
  stepSeconds(1.5f);
  panel->Logout();
  EXPECT_EQ(notices(), 2);
  stepSeconds(1.9f);
  EXPECT_FALSE(world.app().quitRequested()) << "the second press restarted the count";
  stepSeconds(0.15f);
  EXPECT_TRUE(world.app().quitRequested());
}

// Three seconds of frames are more than the count needs, so the absence of a quit shows that it
// runs on scaled time.
TEST_F(ChannelPanelTest, TheCountdownStandsStillAtTimeScaleZero) {
  world.time().setTimeScale(0.0f);
  panel->Logout();
  stepSeconds(3.0f);
  EXPECT_FALSE(world.app().quitRequested());
}

// CountNum is changed when the panel already exists, so the count must read it at or after the
// press. 1.05 s is 63 frames, just past the one second set here.
TEST_F(ChannelPanelTest, TheCountLengthComesFromTheScene) {
  panel->CountNum = 1;
  panel->Logout();
  stepSeconds(1.05f);
  EXPECT_TRUE(world.app().quitRequested());
}

// There is no panel here: the icon and the mask depend on the receiver alone, which takes the
// host's messages.
class AdIconSwitchTest : public channel_test::ChannelFixture {
 protected:
  void SetUp() override {
    ChannelFixture::SetUp();
    receiver = &makeReceiver();
  }
  game::ClientIdeMessage* receiver = nullptr;
};

// Each icon is created after the configuration it should follow. The second answer finds the first
// icon already shown and leaves it so, while the new icon obeys it. ChengeShow then shows the
// hidden icon directly, against the stored setting.
TEST_F(AdIconSwitchTest, ShowsOnlyWhenTheStoredConfigurationAllowsAndReadsItOnce) {
  receiver->callChannel(R"({"showAdIcon":true})");
  engine::GameObject& shown = world.createObject("Icon");
  shown.addComponent<game::AdShowIcon>();
  world.step(kFrame);
  EXPECT_TRUE(shown.activeLocally());
  receiver->callChannel(R"({"showAdIcon":false})");
  world.step(kFrame);
  EXPECT_TRUE(shown.activeLocally()) << "a later configuration does not change it";

  engine::GameObject& hidden = world.createObject("Icon2");
  hidden.addComponent<game::AdShowIcon>();
  world.step(kFrame);
  EXPECT_FALSE(hidden.activeLocally());
  hidden.getComponent<game::AdShowIcon>()->ChengeShow(true);
  EXPECT_TRUE(hidden.activeLocally());
}

// The component sits on the parent and switches its child. The view is turned on again before the
// host's call, since otherwise it would still be hidden from the first frame and the last check
// would prove nothing.
TEST_F(AdIconSwitchTest, TheMaskHidesItselfAndObeysTheHost) {
  engine::GameObject& maskObject = world.createObject("Mask");
  engine::GameObject& view = world.createObject("MaskView", &maskObject);
  maskObject.addComponent<game::JADMask>().View = &view;
  world.step(kFrame);
  EXPECT_FALSE(view.activeLocally());
  view.setActive(true);
  receiver->abMask("anything");
  EXPECT_FALSE(view.activeLocally());
}

}  // namespace
