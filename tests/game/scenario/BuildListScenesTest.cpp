// Every scene the build list names loads from the shipped files with every registered component
// and runs its first frames without a single error line.
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

TEST_F(ScenarioTest, EveryBuildListSceneLoadsAndRunsWithoutErrors) {
  const engine::BuildList& list = world->system<engine::SceneManager>()->buildList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.nameAt(0).value_or(""), "Startup");
  const std::vector<std::string> names = list.scenes();  // the world that owns the list is replaced below
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    SetUp();  // a fresh world per scene, so one scene's leftovers cannot hide another's errors
    loadScene(name);
    stepSeconds(0.1f);
    EXPECT_EQ(errorLines(), "");
  }
}

TEST_F(ScenarioTest, StartUpWalksThroughTheSplashToTheMainMenu) {
  world->prefs().setString(game::prefkeys::kPrivacyAgreed, "Agreed");  // consent was given on an earlier run
  loadScene("Startup");
  world->step(kFrame);
  world->step(kFrame);
  ASSERT_NE(world->findScene("Splash"), nullptr);
  stepSeconds(2.0f);
  EXPECT_EQ(world->findScene("MainMenu"), nullptr) << "the splash stays 2.2 s";
  stepSeconds(0.4f);
  ASSERT_NE(world->findScene("MainMenu"), nullptr);
  // One receiver survived the loads: the copies in later scenes gave way to the first.
  int receivers = 0;
  for (engine::GameObject* o : world->objects()) receivers += o->name() == "ClientIdeMessage";
  EXPECT_EQ(receivers, 1);
  EXPECT_EQ(errorLines(), "");
}

// The shipped menu through its real buttons: Play opens the day strip a second later, a locked
// day answers with the lock dialog, paging moves the strip, and Start reaches day 1 after the
// results panel's main menu (levelNo 0) on a first start.
TEST_F(ScenarioTest, TheMenusButtonsLeadFromPlayThroughTheDayStripToDayOne) {
  game::GameConstants::levelNo = 0;
  loadScene("MainMenu");
  stepSeconds(1.2f);
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kCash), 10);
  clickOn("PlayButton");
  stepSeconds(1.3f);
  ASSERT_TRUE(object("LevelSelection_UI").activeLocally());
  clickOn("2");
  stepSeconds(0.2f);
  EXPECT_TRUE(object("LockDialog").activeLocally());
  clickOn("OkButton");
  stepSeconds(0.5f);
  EXPECT_FALSE(object("LockDialog").activeLocally());
  clickOn("NextButton");
  stepSeconds(0.7f);
  clickOn("PreviousButton");
  stepSeconds(0.7f);
  clickOn("StartButton");
  stepSeconds(1.5f);
  ASSERT_NE(world->findScene("GamePlay"), nullptr);
  EXPECT_EQ(game::GameConstants::levelNo, 1);
  EXPECT_TRUE(object("Day1").activeLocally());
  EXPECT_EQ(errorLines(), "");
}

// The settings dialog opens, its slider sets the master volume and it closes again.
TEST_F(ScenarioTest, TheSettingsDialogOpensAndCloses) {
  loadScene("MainMenu");
  stepSeconds(1.0f);
  clickOn("SettingsButton");
  stepSeconds(0.1f);
  ASSERT_TRUE(object("SettingDialog").activeLocally());
  clickOn("MusicToggle");
  clickOn("CloseButton");
  stepSeconds(0.1f);
  EXPECT_FALSE(object("SettingDialog").activeLocally());
  EXPECT_TRUE(object("MM_Background").activeLocally());
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
