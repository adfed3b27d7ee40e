// The channel panel of the shipped main menu, with the desktop host simulator answering.
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Works the shipped menu's channel panel through its real buttons and checks what follows in the
// scene, the preferences, the quit request and the host simulator's toast and commands. Each test
// enters through openPanel, which loads the menu and gives the host time to answer before the
// panel is opened. Preferences that a test depends on are written before that call, so the menu
// loads with them in place.
class ChannelPanelScene : public ScenarioTest {
 protected:
  // A failed ASSERT returns from this helper alone; the calling test still runs on, with the panel
  // closed.
  void openPanel() {
    loadScene("MainMenu");
    stepSeconds(0.1f);  // the host's configuration arrives
    clickOn("ChannelButton");
    ASSERT_TRUE(object("ChannelPanel").activeInTree());
  }
  // Casting to a reference makes a bridge of another type throw std::bad_cast here, so no caller
  // has to test for null.
  kit::HostSimulator& simulator() {
    return dynamic_cast<kit::HostSimulator&>(world->system<kit::HostSystem>()->bridge());
  }
};

TEST_F(ChannelPanelScene, TheMenusButtonOpensThePanelWithTheEntriesTheHostAllows) {
  openPanel();
  // The desktop host's configuration allows every entry.
  EXPECT_TRUE(object("MoreGameButton").activeInTree());
  EXPECT_TRUE(object("PrivacyEntries").activeInTree());
  EXPECT_TRUE(object("LogoutButton").activeInTree());
  ASSERT_TRUE(object("MailLine").activeInTree());
  EXPECT_EQ(object("MailLine").getComponent<engine::Text>()->text(), "客服邮箱:citydays-support@example.com");
  clickOn("ChannelCloseButton");
  EXPECT_FALSE(object("ChannelPanel").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ChannelPanelScene, ThePrivacyTextOpensOverThePanelAndCloses) {
  openPanel();
  clickOn("PrivacyTextButton");
  stepSeconds(0.1f);
  ASSERT_TRUE(object("PrivacyTextView").activeInTree());
  clickOn("PrivacyCloseButton");
  EXPECT_FALSE(object("PrivacyTextView").activeInTree());
  EXPECT_TRUE(object("ChannelPanel").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ChannelPanelScene, LogoutShowsTheNoticeClearsTheStoreAndQuits) {
  // Both keys are stored first, so that finding them gone later shows they were cleared and not
  // merely never written.
  world->prefs().setInt(game::prefkeys::kCash, 300);
  world->prefs().setString(game::prefkeys::kPrivacyAgreed, "Agreed");
  openPanel();
  clickOn("LogoutButton");
  ASSERT_TRUE(object("LogoutConfirm").activeInTree()) << "it asks first";
  EXPECT_FALSE(simulator().toast().shown());
  EXPECT_TRUE(world->prefs().hasKey(game::prefkeys::kCash)) << "nothing is cleared yet";
  clickOn("LogoutYesButton");
  world->step(kFrame);
  EXPECT_FALSE(object("ChannelPanel").activeInTree()) << "the notice shows over the menu, no buttons under it";
  EXPECT_TRUE(simulator().toast().shown());
  EXPECT_EQ(simulator().toast().text(), "已清除数据，即将退出游戏！");
  EXPECT_FALSE(world->prefs().hasKey(game::prefkeys::kCash));
  EXPECT_FALSE(world->prefs().hasKey(game::prefkeys::kPrivacyAgreed));
  // Runs just past the two seconds of the notice, leaving about 0.1 s of slack for the quit
  // request and the toast's end.
  stepSeconds(2.1f);
  EXPECT_TRUE(world->app().quitRequested());
  EXPECT_FALSE(simulator().toast().shown()) << "the notice goes after its two seconds";
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ChannelPanelScene, NoInTheLogoutQuestionKeepsEverythingAndGoesBackToThePanel) {
  world->prefs().setInt(game::prefkeys::kInitialValue, 1);  // a returning player
  world->prefs().setInt(game::prefkeys::kCash, 300);
  openPanel();
  clickOn("LogoutButton");
  clickOn("LogoutNoButton");
  EXPECT_FALSE(object("LogoutConfirm").activeInTree());
  EXPECT_TRUE(object("ChannelPanel").activeInTree());
  // Longer than the 2.1 s within which the Yes answer ends in a quit, so a delayed quit would have
  // shown by now.
  stepSeconds(3.0f);
  EXPECT_FALSE(world->app().quitRequested());
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kCash), 300);
  EXPECT_FALSE(simulator().toast().shown());
  // The empty test comes first because back() may only be called when a command was recorded.
  EXPECT_TRUE(simulator().commands().empty() || simulator().commands().back().method != "ADShowTost");
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
