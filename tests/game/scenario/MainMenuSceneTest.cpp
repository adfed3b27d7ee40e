// The shipped main menu, pressed like a player: what it shows and how its dialogs close.
#include <string>
#include <vector>

#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "kit/host/HostPanel.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/MainMenuScript.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

class MainMenuScene : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    world->prefs().setInt(game::prefkeys::kInitialValue, 1);
    world->prefs().setInt(game::prefkeys::kCash, 250);
    world->prefs().setInt(game::prefkeys::kUnlockLevel, 3);
    loadScene("MainMenu");
    stepSeconds(1.5f);  // the buttons have slid in
  }
  // The one object of this name held (at any depth) by an object named `holder`.
  engine::GameObject& inside(std::string_view holder, std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* o : world->objects()) {
      if (o->name() != name) continue;
      for (const engine::Transform* t = o->transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == holder) found = o;
    }
    if (!found) throw std::runtime_error(std::string(name) + " is not in " + std::string(holder));
    return *found;
  }
  void click(engine::GameObject& o) {
    ASSERT_TRUE(o.activeInTree()) << o.name() << " is not shown";
    ASSERT_TRUE(engine::click(*world, o));
    world->step(kFrame);
  }
  void back() {
    world->input().pressKey(engine::Key::Escape);
    world->step(kFrame);
    world->input().releaseKey(engine::Key::Escape);
    world->step(kFrame);
  }
  bool shown(std::string_view name) { return object(name).activeInTree(); }
  kit::HostPanel& hostPanel() {
    return dynamic_cast<kit::HostSimulator&>(world->system<kit::HostSystem>()->bridge()).panel();
  }
  // The names of the shown texts that read exactly this.
  std::vector<std::string> shownTexts(const std::string& value) {
    std::vector<std::string> names;
    for (engine::Text* t : world->findObjectsOfType<engine::Text>())
      if (t->gameObject().activeInTree() && t->text() == value) names.push_back(t->gameObject().name());
    return names;
  }
};

TEST_F(MainMenuScene, TheCashIsShownOnceAndBothOfItsLabelsAreWritten) {
  auto* menu = world->findObjectOfType<game::MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->cash_text->text(), "250");
  EXPECT_EQ(menu->cash_text1->text(), "250");
  EXPECT_EQ(shownTexts("250").size(), 1u) << "the menu shows one cash figure";
  clickOn("PlayButton");
  stepSeconds(1.6f);
  ASSERT_TRUE(object("LevelSelection_UI").activeInTree());
  EXPECT_TRUE(menu->cash_text1->gameObject().activeInTree()) << "the day selection shows its own";
  EXPECT_EQ(errorLines(), "");
}

// The back key over a dialog closes that dialog, the topmost one, through its own close button,
// and never stacks the exit dialog on it.
TEST_F(MainMenuScene, TheBackKeyClosesTheTopmostDialogInsteadOfOpeningTheExitDialog) {
  clickOn("SettingsButton");
  ASSERT_TRUE(shown("SettingDialog"));
  ASSERT_FALSE(shown("MM_Background"));
  back();
  stepSeconds(0.5f);
  EXPECT_FALSE(shown("SettingDialog"));
  EXPECT_TRUE(shown("MM_Background")) << "settings' own close brings the backdrop back";
  EXPECT_FALSE(shown("ExitDialog"));

  clickOn("ChannelButton");
  click(inside("ChannelPanel", "PrivacyTextButton"));
  stepSeconds(0.1f);
  ASSERT_TRUE(shown("PrivacyTextView"));
  back();
  EXPECT_FALSE(shown("PrivacyTextView"));
  EXPECT_TRUE(shown("ChannelPanel")) << "one dialog a press: the panel under it stays";
  clickOn("LogoutButton");
  ASSERT_TRUE(shown("LogoutConfirm"));
  back();
  EXPECT_FALSE(shown("LogoutConfirm"));
  EXPECT_TRUE(shown("ChannelPanel"));
  EXPECT_FALSE(world->app().quitRequested()) << "back is never a yes";
  back();
  stepSeconds(0.5f);
  EXPECT_FALSE(shown("ChannelPanel"));
  EXPECT_FALSE(shown("ExitDialog"));

  // With nothing open, the key opens the exit dialog; over it, it plays its opening again and
  // the dialog stays.
  back();
  stepSeconds(0.5f);
  ASSERT_TRUE(shown("ExitDialog"));
  back();
  stepSeconds(0.5f);
  EXPECT_TRUE(shown("ExitDialog"));
  EXPECT_FALSE(shown("MM_Background"));
  EXPECT_EQ(errorLines(), "");
}

// What a phone's host would show for the menu's entries, the desktop host shows.
TEST_F(MainMenuScene, MoreGamesRatingAndThePolicyShowThePageAPhoneWouldOpen) {
  clickOn("MoreGamesButton");
  ASSERT_TRUE(hostPanel().shown());
  EXPECT_EQ(hostPanel().title(), "更多游戏");
  clickOn("HostPanelClose");
  EXPECT_FALSE(hostPanel().shown());

  clickOn("RateButton");
  ASSERT_TRUE(hostPanel().shown());
  EXPECT_EQ(hostPanel().title(), "应用商店：本游戏的页面");
  EXPECT_NE(hostPanel().body().find("market://details?id="), std::string::npos) << hostPanel().body();
  clickOn("HostPanelClose");

  clickOn("SettingsButton");
  click(inside("SettingDialog", "PrivacyButton"));
  ASSERT_TRUE(hostPanel().shown());
  EXPECT_EQ(hostPanel().title(), "隐私政策");
  EXPECT_EQ(hostPanel().body().rfind("城市十日 隐私政策", 0), 0u) << "the policy's own text";
  back();
  EXPECT_FALSE(hostPanel().shown()) << "the host's page takes the back key, as a phone's does";
  EXPECT_TRUE(shown("SettingDialog")) << "and the game under it does not see it";
  stepSeconds(0.5f);
  EXPECT_FALSE(shown("ExitDialog"));
  EXPECT_EQ(errorLines(), "");
}

TEST_F(MainMenuScene, TheCashVideoCountsItsSecondsDownThenPays) {
  clickOn("VideoButton");
  ASSERT_TRUE(hostPanel().shown());
  EXPECT_FALSE(hostPanel().closable());
  EXPECT_EQ(hostPanel().title(), "视频广告");
  EXPECT_NE(hostPanel().body().find("1 秒"), std::string::npos) << hostPanel().body();
  stepSeconds(0.5f);
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kCash), 250) << "not paid before the video ends";
  stepSeconds(0.7f);
  EXPECT_FALSE(hostPanel().shown());
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kCash), 350);
  EXPECT_EQ(shownTexts("350").size(), 1u);
}

// The policy text scrolls with the mouse wheel, as it does with a drag.
TEST_F(MainMenuScene, TheMouseWheelScrollsThePolicyText) {
  clickOn("ChannelButton");
  click(inside("ChannelPanel", "PrivacyTextButton"));
  stepSeconds(0.1f);
  auto* scroll = object("PrivacyTextView").getComponentInChildren<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "it opens at the top";
  // A notch a frame, as the desktop hands them over.
  auto wheel = [this](float notch, int frames) {
    for (int i = 0; i < frames; ++i) {
      world->input().setAxis(engine::kScrollWheelAxis, notch, "test");
      world->step(kFrame);
    }
    world->input().setAxis(engine::kScrollWheelAxis, 0.0f, "test");
    world->step(kFrame);
  };
  wheel(-1.0f, 1);  // towards the player: down the page
  const float down = scroll->verticalNormalizedPosition();
  EXPECT_LT(down, 0.99f);
  wheel(-1.0f, 2);
  EXPECT_LT(scroll->verticalNormalizedPosition(), down);
  wheel(1.0f, 40);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "no further than the top";
  // Nothing else on the screen scrolls with it, and under a dialog the text does not.
  clickOn("PrivacyCloseButton");
  wheel(-1.0f, 3);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "hidden, it stays where it was";
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
