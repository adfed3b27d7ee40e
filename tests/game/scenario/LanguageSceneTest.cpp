// The language switches of the shipped scenes, pressed like a player: the consent screen's and
// the settings', what they change at once, and what the next scenes and the next day show.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameConstants.h"
#include "game/core/GameTexts.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Presses the language and settings switches, then checks both the visible label text and the
// stored preference. Each test sets up its preferences or day number before it loads a scene,
// because what is shown is judged on the scene built from them. Reloading a scene in the same
// world is how a test tells a stored choice from one that changed just the labels on screen. The
// last test writes the language preference directly, without a press.
class LanguageScene : public ScenarioTest {
 protected:
  // The label of a button (its child "Label"), or the object's own text.
  std::string label(std::string_view name) {
    engine::GameObject& o = object(name);
    auto* t = o.getComponent<engine::Text>();
    if (!t) t = o.getComponentInChildren<engine::Text>(true);
    // The placeholder turns a missing text into a readable mismatch in the expectation instead of
    // a null dereference.
    return t ? t->text() : "<no Text>";
  }
  void openMenuSettings() {
    // Both values go in before the load, so the menu starts as for a player who has already
    // agreed.
    world->prefs().setInt(game::prefkeys::kInitialValue, 1);
    world->prefs().setString(game::prefkeys::kPrivacyAgreed, "Agreed");
    loadScene("MainMenu");
    stepSeconds(1.5f);
    clickOn("SettingsButton");
    ASSERT_TRUE(object("SettingDialog").activeInTree());
  }
};

TEST_F(LanguageScene, TheConsentScreensSwitchShowsEnglishAtOnceAndTheNextScreensKeepIt) {
  // The agreement preference is not set here, unlike in openMenuSettings, and the consent view is
  // expected after two frames.
  loadScene("Startup");
  world->step(kFrame);
  world->step(kFrame);
  ASSERT_TRUE(object("ConsentView").activeInTree());
  EXPECT_EQ(label("AgreeButton"), "同意并进入游戏");
  clickOn("EnglishButton");
  EXPECT_EQ(label("AgreeButton"), "Agree and play");
  EXPECT_EQ(label("LeaveButton"), "Disagree and quit");
  EXPECT_EQ(world->prefs().getString(game::prefkeys::kLanguage), "en");
  EXPECT_EQ(object("EnglishButton").getComponent<engine::Image>()->color(), engine::Color::fromBytes(0x8b, 0xc3, 0x4a));

  clickOn("AgreeButton");
  world->step(kFrame);
  ASSERT_NE(world->findScene("Splash"), nullptr);
  stepSeconds(0.2f);
  EXPECT_EQ(label("Subtitle"), "Survive ten days in the busy city");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(LanguageScene, TheSettingsSwitchChangesTheMenuAtOnceAndBackAgain) {
  openMenuSettings();
  EXPECT_EQ(label("PlayButton"), "开始");
  clickOn("EnglishButton");
  EXPECT_EQ(label("PlayButton"), "Play");
  EXPECT_EQ(label("CloseButton"), "Close");
  EXPECT_EQ(world->prefs().getString(game::prefkeys::kLanguage), "en");

  // Kept: the menu built again shows English from its first frame.
  loadScene("MainMenu");
  EXPECT_EQ(label("PlayButton"), "Play");
  // The label could be read at once, but the press on the settings button waits for the menu
  // buttons to arrive.
  stepSeconds(1.5f);
  clickOn("SettingsButton");
  clickOn("ChineseButton");
  EXPECT_EQ(label("PlayButton"), "开始");
  EXPECT_EQ(world->prefs().getString(game::prefkeys::kLanguage), "zh");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(LanguageScene, TheSettingsSwitchesForSoundCuesAndLeftHandsAreStoredAndShownAgain) {
  openMenuSettings();
  auto* cues = object("SoundCuesRowToggle").getComponent<engine::Toggle>();
  auto* hands = object("LeftHandedRowToggle").getComponent<engine::Toggle>();
  EXPECT_FALSE(cues->isOn());
  EXPECT_FALSE(hands->isOn());
  clickOn("SoundCuesRowToggle");
  clickOn("LeftHandedRowToggle");
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kSoundCues), 1);
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kLeftHanded), 1);
  // One switch is pressed once and the other twice, so the stores end at 1 and 0 and the reload
  // has to bring back two different states.
  clickOn("LeftHandedRowToggle");
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kLeftHanded), 0);

  loadScene("MainMenu");
  stepSeconds(1.5f);
  clickOn("SettingsButton");
  // The toggles are looked up again because the earlier pointers belong to the menu before the
  // reload.
  EXPECT_TRUE(object("SoundCuesRowToggle").getComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(object("LeftHandedRowToggle").getComponent<engine::Toggle>()->isOn());
}

TEST_F(LanguageScene, WithEnglishStoredTheDayShowsTheEnglishObjectiveAndChineseComesBack) {
  // Chinese runs second in the same world, so English left over from the first pass would fail it.
  for (const char* language : {"en", "zh"}) {
    SCOPED_TRACE(language);
    world->prefs().setString(game::prefkeys::kLanguage, language);
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    ASSERT_TRUE(object("ObjectiveDialog").activeInTree());
    const game::GameText* objective = game::findGameText("objective.day1");
    const bool english = std::string(language) == "en";
    // The expected objective comes from the text table, so rewording it there does not break this
    // test.
    EXPECT_EQ(label("Objective"), english ? objective->en : objective->zh);
    EXPECT_EQ(label("Day"), english ? "Day 1" : "第 1 天");
    EXPECT_EQ(label("OkButton"), english ? "OK" : "好的");
  }
}

}  // namespace
}  // namespace scenario
