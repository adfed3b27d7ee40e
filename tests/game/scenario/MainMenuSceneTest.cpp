// The shipped main menu, pressed like a player: what it shows and how its dialogs close.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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

}  // namespace
}  // namespace scenario
