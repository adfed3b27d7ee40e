// A won day on the shipped gameplay scene with a real preference store whose disk refuses the
// writes: the results panel shows the day and, in a line of its own, that it was not saved; the
// game keeps the values and stores them once the disk takes writes again.
#include <sqlite3.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/results/GameOverScript.h"
#include "tests/engine/services/FailingDisk.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

namespace keys = game::prefkeys;

class RefusedWinSceneTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    file = folder.path() / engine::SqlitePreferenceStore::kFileName;
    auto store = engine::SqlitePreferenceStore::open(file, world->log());
    ASSERT_NE(store, nullptr);
    store->setInt(keys::kInitialValue, 1);
    store->setInt(keys::kCash, 10);
    store->setInt(keys::kUnlockLevel, 1);
    store->setInt(keys::kPlayerFirstTime, 1);
    world->setPrefs(std::move(store));
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    stepSeconds(0.5f);
  }
  void winTheDay() {
    game::GameManager::_Instence->_gameOverScript->LevelComplete();
    stepSeconds(0.1f);
  }
  int cashOnDisk() {
    auto reopened = engine::SqlitePreferenceStore::open(file, world->log());
    return reopened ? reopened->getInt(keys::kCash) : -1;
  }

  testsupport::TempFolder folder;
  std::filesystem::path file;
};

TEST_F(RefusedWinSceneTest, ASavedWinShowsNoSaveLine) {
  winTheDay();
  EXPECT_TRUE(object("ResultsPanel").activeInTree());
  EXPECT_FALSE(object("SaveFailedLine").activeInTree());
  EXPECT_EQ(cashOnDisk(), 60);
}

TEST_F(RefusedWinSceneTest, AWinTheDiskRefusesSaysSoOnThePanelAndIsStoredAtTheNextChance) {
  testsupport::FailingDisk disk;
  // The store was opened before the failing disk was put in place, so its files bypass it:
  // reopen it through the failing disk.
  world->setPrefs(engine::SqlitePreferenceStore::open(file, world->log()));
  disk.failWrites(SQLITE_IOERR_WRITE);
  winTheDay();
  EXPECT_TRUE(object("ResultsPanel").activeInTree());
  engine::GameObject& line = object("SaveFailedLine");
  ASSERT_TRUE(line.activeInTree());
  EXPECT_EQ(line.getComponent<engine::Text>()->text(), "这一天的进度没能保存，稍后会再试");
  EXPECT_EQ(game::GameManager::_Instence->_gameOverScript->go_TotalCash_Text->text(), "60");
  EXPECT_NE(errorLines().find("disk I/O error"), std::string::npos) << errorLines();
  EXPECT_NE(errorLines().find("GameOverScript.LevelComplete: the won day (cash 60, day 2 unlocked) could not be saved"),
            std::string::npos);
  // The game goes on with what was won...
  EXPECT_EQ(world->prefs().getInt(keys::kCash), 60);
  EXPECT_EQ(world->prefs().getInt(keys::kUnlockLevel), 2);
  EXPECT_EQ(cashOnDisk(), 10);
  // ...and the next save, once the disk takes writes again, stores it.
  disk.heal();
  EXPECT_TRUE(world->prefs().save());
  EXPECT_EQ(cashOnDisk(), 60);
}

}  // namespace
}  // namespace scenario
