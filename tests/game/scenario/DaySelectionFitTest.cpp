// The day selection of the shipped main menu on the desktop's and the phones' shapes, bare and
// with a safe-area inset: the title and the back button show, and paging brings every day's card
// wholly into the strip's view and onto the screen; back returns to the menu.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/scenario/ScenarioFixture.h"
#include "tests/game/scenario/ScreenShapes.h"
#include "tests/game/scenario/ShownElements.h"

namespace scenario {
namespace {

class DaySelectionFitTest : public ScenarioTest, public ::testing::WithParamInterface<ScreenShape> {};

bool within(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST_P(DaySelectionFitTest, EveryDayCanBeBroughtIntoViewAndBackLeads) {
  const ScreenShape& screen = GetParam();
  world->app().setScreenSize(screen.size);
  world->app().setSafeArea(screen.inset);
  world->prefs().setInt(game::prefkeys::kInitialValue, 1);
  world->prefs().setInt(game::prefkeys::kUnlockLevel, 10);
  loadScene("MainMenu");
  stepSeconds(1.5f);
  clickOn("PlayButton");
  stepSeconds(1.6f);
  const engine::Rect safe = safeRectOf(*world);
  for (const char* name : {"Title", "BackButton", "StartButton", "NextButton", "PreviousButton"}) {
    engine::GameObject* part = nullptr;
    for (engine::GameObject* o : world->objects())
      if (o->name() == name && o->activeInTree() && o->transform().isChildOf(object("LevelSelection_UI").transform()))
        part = o;
    ASSERT_NE(part, nullptr) << name;
    EXPECT_TRUE(within(engine::screenRectOf(*part), safe)) << name << " at " << screen.describe();
  }
  const engine::Rect view = engine::screenRectOf(object("StripView"));
  ASSERT_TRUE(within(view, safe)) << describeRect(view) << " at " << screen.describe();
  // Three cards a page; a card is reached on the page that shows it whole.
  for (int page = 0; page < 4; ++page) {
    for (int day = page * 3 + 1; day <= std::min(page * 3 + 3, 10); ++day) {
      const engine::Rect card = engine::screenRectOf(object(std::to_string(day)));
      EXPECT_TRUE(within(card, view)) << "day " << day << " " << describeRect(card) << " on page " << page + 1
                                      << " of the view " << describeRect(view) << " at " << screen.describe();
    }
    clickOn("NextButton");
    stepSeconds(0.6f);
  }
  clickOn("BackButton");
  stepSeconds(1.2f);
  EXPECT_FALSE(object("LevelSelection_UI").activeInTree());
  EXPECT_TRUE(object("PlayButton").activeInTree()) << "back on the menu";
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, DaySelectionFitTest, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
