// The results panel of the shipped gameplay scene tells what a day came to: a lost day says what
// ended it (the time, an empty need, the police) and how far it got; a won day says what it paid
// and which day it opened, under the plain total.
#include <glm/geometric.hpp>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/city/PoliceMan.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/GamePlayScript.h"
#include "game/player/TpsPlayerController.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using game::GameConstants;

// Each test plays a day to one particular end and then reads the labels in the results panel, both
// those that must show and those that must stay hidden. A day has to be started first, and any
// stored cash, unlocked day or screen size is set before that, so the scene loads with it. When
// the time or a need runs out, a revive offer comes first and must be declined before the panel
// opens; a beating or a win leads to the panel after a short wait. The rating prompt tests build
// on the same helpers to check when and where the prompt appears.
class ResultsPanelTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
    ASSERT_TRUE(GameConstants::isGameStarted);
  }
  // The results panel's own part of that name (the HUD has other titles and cash figures).
  engine::GameObject& part(std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* o : world->objects()) {
      if (o->name() != name) continue;
      // Climbs from the object through its parents and accepts it only if ResultsPanel is on the
      // way. Once one is found the climb is skipped for the rest, so the first match stands.
      for (engine::Transform* t = &o->transform(); t && !found; t = t->parent())
        if (t->gameObject().name() == "ResultsPanel") found = o;
    }
    // The caller gets a reference, so there is no null to hand back; the exception fails the test
    // and names the part.
    if (!found) throw std::runtime_error("no part " + std::string(name) + " in the results panel");
    return *found;
  }
  std::string textOf(std::string_view name) {
    auto* t = part(name).getComponent<engine::Text>();
    // A part without a text component gives a marker that matches no expected label, so the
    // comparison fails readably instead of crashing.
    return t ? t->text() : "<no Text>";
  }
  bool shown(std::string_view name) { return part(name).activeInTree(); }
  void expectLostWith(const std::string& reason, const std::string& progress) {
    ASSERT_TRUE(object("ResultsPanel").activeInTree());
    EXPECT_EQ(textOf("Title"), "任务失败");
    EXPECT_TRUE(shown("FailReason"));
    EXPECT_EQ(textOf("FailReason"), reason);
    EXPECT_TRUE(shown("DayProgress"));
    EXPECT_EQ(textOf("DayProgress"), progress);
    // The lines of a won day must be off as well, or a lost day would show both outcomes at once.
    EXPECT_FALSE(shown("DayEarnings"));
    EXPECT_FALSE(shown("UnlockedDay"));
  }
};

TEST_F(ResultsPanelTest, ADayWhoseTimeRanOutSaysSoAndHowManyCoinsCameIn) {
  startDay(1);
  stepSeconds(91.0f);
  ASSERT_TRUE(object("ReviveDialog").activeInTree());
  clickOn("NoButton");
  expectLostWith("时间到了", "讨到的硬币 0/50");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ResultsPanelTest, ADeclinedOfferOnAnEmptyingNeedSaysWhichNeed) {
  startDay(6);
  stepSeconds(106.0f);  // thirst drains first on this long day, and the ready video brings the offer
  ASSERT_TRUE(object("ReviveDialog").activeInTree());
  clickOn("NoButton");
  // Day 6 is counted in items, so the progress line names found items and not coins.
  expectLostWith("渴晕了", "找到的物品 0/6");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ResultsPanelTest, APlayerBeatenDownByThePoliceIsToldHeWasCaught) {
  startDay(1);
  // The nearest policeman is called and hunts the player, who stands still near his post.
  const glm::vec3 at = object("Player").transform().position();
  game::PoliceMan* hunter = nullptr;
  float best = std::numeric_limits<float>::max();
  for (game::PoliceMan* man : world->findObjectsOfType<game::PoliceMan>()) {
    const float d = glm::distance(man->transform().position(), at);
    if (d < best) {
      best = d;
      hunter = man;
    }
  }
  ASSERT_NE(hunter, nullptr);
  // Close by on the policeman's sidewalk, so nothing stands between them.
  object("Player").transform().setPosition(hunter->transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
  // Alerted directly, so no pedestrian has to be walked into first.
  hunter->AlertPoliceMan();
  auto* body = object("Player").getComponent<kit::ThirdPersonController>();
  ASSERT_NE(body, nullptr);
  // 4800 frames are 80 s, short of the 91 s after which the first test finds day 1 timed out, so
  // the beating has to end the day first.
  for (int i = 0; i < 60 * 80 && !body->isDead(); ++i) world->step(kFrame);
  ASSERT_TRUE(body->isDead()) << "health " << body->currentHealth;
  // The panel's reason depends on how he died, so the cause is checked before the wording.
  EXPECT_EQ(body->fatalBlow(), kit::ThirdPersonController::Blow::Hit);
  EXPECT_FALSE(GameConstants::isPlayerDead) << "beaten down before the time ran out";
  stepSeconds(2.2f);
  expectLostWith("被警察抓住了", "讨到的硬币 0/50");
}

TEST_F(ResultsPanelTest, AWonDaySaysWhatItPaidAndTheDayItOpenedUnderThePlainTotal) {
  // Cash starts at 40 and the day pays 50, hence the 90 below; the unlocked day goes from 2 to 3.
  world->prefs().setInt(game::prefkeys::kCash, 40);
  world->prefs().setInt(game::prefkeys::kUnlockLevel, 2);
  startDay(2);
  auto* driver = object("GamePlayScript").getComponent<game::GamePlayScript>();
  ASSERT_NE(driver, nullptr);
  // Four items complete day 2, and the panel follows about two seconds later.
  for (int i = 0; i < 4; ++i) driver->ItemCollected();
  stepSeconds(2.1f);
  ASSERT_TRUE(object("ResultsPanel").activeInTree());
  EXPECT_EQ(textOf("Title"), "任务完成");
  EXPECT_EQ(textOf("Cash"), "90");
  EXPECT_EQ(textOf("TotalLabel"), "现金总额");
  EXPECT_TRUE(shown("DayEarnings"));
  EXPECT_EQ(textOf("DayEarnings"), "今天挣到 +50") << "an item day pays its coin target too";
  EXPECT_TRUE(shown("UnlockedDay"));
  EXPECT_EQ(textOf("UnlockedDay"), "第 3 天已解锁");
  EXPECT_FALSE(shown("FailReason"));
  EXPECT_FALSE(shown("DayProgress"));
  EXPECT_TRUE(shown("WinBurst"));
  EXPECT_EQ(errorLines(), "");
}

struct ScreenCase {
  const char* name;
  glm::ivec2 size;
};

class RatingPromptPlaceTest : public ResultsPanelTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RatingPromptPlaceTest, ThePromptComesAfterTheWonPanelsEntranceAndCoversNoneOfIt) {
  // Set before the scene loads, so the panel and the prompt are laid out for this screen from the
  // start.
  world->app().setScreenSize(GetParam().size);
  startDay(3);
  auto* driver = object("GamePlayScript").getComponent<game::GamePlayScript>();
  ASSERT_NE(driver, nullptr);
  for (int i = 0; i < 6; ++i) driver->PenniesCollected();
  stepSeconds(2.05f);
  ASSERT_TRUE(object("ResultsPanel").activeInTree());
  // The prompt is still away 1.2 s after the panel was seen, and there at 1.8 s, which brackets
  // its delay.
  stepSeconds(1.2f);
  EXPECT_FALSE(object("RateUsDialog").activeInTree()) << "the coins are still flying";
  stepSeconds(0.6f);
  ASSERT_TRUE(object("RateUsDialog").activeInTree());
  const engine::Rect panel = engine::screenRectOf(part("Panel"));
  engine::GameObject* prompt = nullptr;
  // The loop runs to the end, so the dialog's last direct child is the one measured.
  for (engine::Transform* t : object("RateUsDialog").transform().children()) prompt = &t->gameObject();
  ASSERT_NE(prompt, nullptr);
  const engine::Rect strip = engine::screenRectOf(*prompt);
  // The overlap's area must be zero. Edges that only touch pass: a panel ending at y 600 and a
  // prompt starting there overlap with no height.
  EXPECT_EQ(panel.intersect(strip).width * panel.intersect(strip).height, 0.0f)
      << "panel y " << panel.y << ".." << panel.y + panel.height << ", prompt y " << strip.y << ".."
      << strip.y + strip.height;
  EXPECT_GE(strip.y, 0.0f);
  // The results stay in reach while the player is asked.
  clickOn("NextButton");
  // The click got through with the prompt still open, and the loading panel shows that the button
  // acted.
  EXPECT_TRUE(object("LoadingPanel").activeInTree());
}

// The wide and the tall screen leave different room around the panel, so the prompt's place is
// checked on both.
INSTANTIATE_TEST_SUITE_P(Screens, RatingPromptPlaceTest,
                         ::testing::Values(ScreenCase{"Landscape", {1280, 720}}, ScreenCase{"Portrait", {1080, 1920}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
