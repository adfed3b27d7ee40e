// Every panel a player can reach, opened the way he opens it on the shipped scenes, on the
// desktop's shapes and the phones' (20:9 either way up, 4:3), bare and with a safe-area inset:
// every shown text and control of the screen in front lies inside the safe area, and none of
// them overlaps another (ShownElements.h says what counts).
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/GamePlayScript.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/TestNames.h"
#include "tests/game/scenario/ScenarioFixture.h"
#include "tests/game/scenario/ScreenShapes.h"
#include "tests/game/scenario/ShownElements.h"

namespace scenario {
namespace {

// Runs each road, a scripted way to one open panel, on each screen shape and checks the layout
// found at its end. The test sets the screen size and safe area, lets the road drive the fixture,
// confirms that the expected object is shown, then hands the shown elements to layoutFaults. The
// fixture's steps build on one another: returning() leads to menu() and daySelection(), or to
// day(), startedDay() and then winDay() or loot(). They share the world and its preferences, and a
// road writes its preferences before the scene that reads them is loaded.
class PanelFitTest;
// Needs only a reference to the fixture, which is why the class is declared ahead of it; the
// fixture in turn needs the whole of Road for its parameter.
struct Road {
  const char* name;   // what the player has open at its end
  const char* shows;  // an object shown then
  // A plain function pointer, so the lambdas in kRoads cannot capture and reach everything through
  // the fixture they are given.
  void (*open)(PanelFitTest&);
};

// Shows the road's name in a failure instead of its pointers; it has to stay in Road's namespace
// to be found.
void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

// The using lines make these members public, because the lambdas in kRoads are not members and
// call them from outside.
class PanelFitTest : public ScenarioTest, public ::testing::WithParamInterface<std::tuple<Road, ScreenShape>> {
 public:
  using ScenarioTest::loadScene;
  using ScenarioTest::object;
  using ScenarioTest::stepSeconds;
  using ScenarioTest::world;

  // A player who has played two days and holds some cash.
  void returning() {
    // Writes these four keys and no others, so a road may set kLeftHanded or kPlayerFirstTime
    // before calling a step that comes through here.
    world->prefs().setInt(game::prefkeys::kInitialValue, 1);
    world->prefs().setInt(game::prefkeys::kCash, 12340);
    // Day 4 has to stay locked at this value: the lock dialog road presses it to get the dialog.
    world->prefs().setInt(game::prefkeys::kUnlockLevel, 3);
    world->prefs().setString(game::prefkeys::kPrivacyAgreed, "Agreed");
  }
  void menu() {
    returning();
    loadScene("MainMenu");
    stepSeconds(1.5f);  // the buttons have slid in
  }
  void daySelection() {
    menu();
    press("PlayButton");
    stepSeconds(1.6f);
  }
  void day(int number) {
    returning();
    // A static that outlives the test's world, so it is set on each call, and before the load that
    // starts the day.
    game::GameConstants::levelNo = number;
    loadScene("GamePlay");
    stepSeconds(4.6f);  // the objective has popped up
  }
  void startedDay(int number) {
    day(number);
    press("OkButton");
    stepSeconds(1.0f);
  }
  // Day 2 (four items) or day 3 (sixty coins) won.
  void winDay(int number) {
    startedDay(number);
    // The goal is reached by telling the day's script directly, without walking to the items. A
    // failed ASSERT here leaves only this function and the road runs on; the test checks for that
    // afterwards.
    auto* driver = object("GamePlayScript").getComponent<game::GamePlayScript>();
    ASSERT_NE(driver, nullptr);
    if (number == 2)
      for (int i = 0; i < 4; ++i) driver->ItemCollected();
    else
      for (int i = 0; i < 6; ++i) driver->PenniesCollected();
  }
  // Day 2 with the player standing at its first container, its loot screen open.
  void loot() {
    startedDay(2);
    engine::Transform* bin = object("Day2").transform().find("GarbageContainer1");
    ASSERT_NE(bin, nullptr);
    engine::Transform& player = object("Player").transform();
    const glm::vec3 spawn = object("SpawnDay2").transform().position();
    // The player is put 3 m from the bin, on the side of the spawn point. With the height dropped,
    // an offset of (3, 1, 4) becomes (3, 0, 4), of length 5, and so (1.8, 0, 2.4) from the bin.
    // The spawn point must not lie straight above or below the bin, as a zero vector has no
    // direction.
    glm::vec3 away = spawn - bin->position();
    away.y = 0.0f;
    glm::vec3 at = bin->position() + glm::normalize(away) * 3.0f;
    // Keeps the player at his own height, whatever the height of the bin's origin.
    at.y = player.position().y;
    player.setPosition(at);
    world->step(kFrame);
    auto* motor = player.gameObject().getComponent<kit::ThirdPersonController>();
    ASSERT_NE(motor, nullptr);
    // Covers the 3 m in 40 frames, 0.075 m in each, through the controller rather than by setting
    // the position, so the approach to the bin is made as a walk.
    glm::vec3 step = bin->position() - at;
    step.y = 0.0f;
    for (int i = 0; i < 40; ++i) {
      motor->move(step / 40.0f, kFrame);
      world->step(kFrame);
    }
    stepSeconds(0.1f);
    press("GarbageOpenButton");
    stepSeconds(0.5f);
  }
  void back() {
    // The key is held for one frame and up for the next, so a second back() is a new press.
    world->input().pressKey(engine::Key::Escape);
    world->step(kFrame);
    world->input().releaseKey(engine::Key::Escape);
    world->step(kFrame);
  }
  // Presses the one shown object of this name, as a finger on its middle would.
  void press(std::string_view name) {
    engine::GameObject* found = nullptr;
    int count = 0;
    // Goes through all objects without stopping at the first match: hidden ones are skipped, and
    // two shown with the same name fail the count below instead of one being pressed by chance.
    for (engine::GameObject* o : world->objects())
      if (o->name() == name && o->activeInTree()) {
        found = o;
        ++count;
      }
    ASSERT_EQ(count, 1) << "shown objects named " << name;
    ASSERT_TRUE(engine::click(*world, *found));
    world->step(kFrame);
  }
  void nextPages(int pages) {
    for (int i = 0; i < pages; ++i) {
      press("NextButton");
      stepSeconds(0.6f);
    }
  }
};

// The name becomes part of the test's name and has to be distinct; two roads may share the object
// they show, as the pages of the day selection do. That object proves only that the road arrived,
// so it should be one that is hidden until then. The waits let a panel finish opening before it is
// measured.
const Road kRoads[] = {
    {"consent", "ConsentView",
     [](PanelFitTest& t) {
       // Loaded without returning(), so this road has not written the agreement that would mark
       // the policy as accepted.
       t.loadScene("Startup");
       t.stepSeconds(0.1f);
     }},
    {"consent policy text", "PrivacyTextView",
     [](PanelFitTest& t) {
       t.loadScene("Startup");
       t.stepSeconds(0.1f);
       t.press("PolicyTextButton");
       t.stepSeconds(0.2f);
     }},
    {"splash", "Artwork",
     [](PanelFitTest& t) {
       t.returning();
       t.loadScene("Splash");
       t.stepSeconds(1.0f);
     }},
    {"main menu", "PlayButton", [](PanelFitTest& t) { t.menu(); }},
    {"day selection", "LevelSelection_UI", [](PanelFitTest& t) { t.daySelection(); }},
    {"day selection page 2", "LevelSelection_UI",
     [](PanelFitTest& t) {
       t.daySelection();
       t.nextPages(1);
     }},
    {"day selection page 3", "LevelSelection_UI",
     [](PanelFitTest& t) {
       t.daySelection();
       t.nextPages(2);
     }},
    {"day selection last page", "LevelSelection_UI",
     [](PanelFitTest& t) {
       t.daySelection();
       t.nextPages(3);
     }},
    {"lock dialog", "LockDialog",
     [](PanelFitTest& t) {
       t.daySelection();
       // Day 4 is on the second page, so one page is turned before it is pressed.
       t.nextPages(1);
       t.press("4");
       t.stepSeconds(0.6f);
     }},
    {"loading", "LoadingPanel",
     [](PanelFitTest& t) {
       t.daySelection();
       t.press("StartButton");
       // Kept short to look at the loading panel while it is still up.
       t.stepSeconds(0.1f);
     }},
    {"settings", "SettingDialog",
     [](PanelFitTest& t) {
       t.menu();
       t.press("SettingsButton");
       t.stepSeconds(0.6f);
     }},
    {"policy page", "HostPanel",
     [](PanelFitTest& t) {
       t.menu();
       t.press("SettingsButton");
       t.stepSeconds(0.6f);
       t.press("PrivacyButton");
       t.stepSeconds(0.3f);
     }},
    {"exit dialog", "ExitDialog",
     [](PanelFitTest& t) {
       t.menu();
       t.back();
       t.stepSeconds(0.6f);
     }},
    {"channel panel", "ChannelPanel",
     [](PanelFitTest& t) {
       t.menu();
       t.press("ChannelButton");
       t.stepSeconds(0.6f);
     }},
    {"channel privacy text", "PrivacyTextView",
     [](PanelFitTest& t) {
       t.menu();
       t.press("ChannelButton");
       t.stepSeconds(0.6f);
       t.press("PrivacyTextButton");
       t.stepSeconds(0.2f);
     }},
    {"logout question", "LogoutConfirm",
     [](PanelFitTest& t) {
       t.menu();
       t.press("ChannelButton");
       t.stepSeconds(0.6f);
       t.press("LogoutButton");
       t.stepSeconds(0.3f);
     }},
    {"cash video", "HostPanel",
     [](PanelFitTest& t) {
       t.menu();
       t.press("VideoButton");
       t.stepSeconds(0.3f);
     }},
    {"objective", "ObjectiveDialog", [](PanelFitTest& t) { t.day(1); }},
    {"tutorial", "TutorialPanel",
     [](PanelFitTest& t) {
       // Set before day(), which loads the scene; returning() does not touch this key.
       t.world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
       t.day(1);
       t.press("OkButton");
       t.stepSeconds(0.6f);
     }},
    {"day", "player_UI", [](PanelFitTest& t) { t.startedDay(1); }},
    {"day left handed", "player_UI",
     [](PanelFitTest& t) {
       t.world->prefs().setInt(game::prefkeys::kLeftHanded, 1);
       t.startedDay(2);
     }},
    {"pause", "PauseDialog",
     [](PanelFitTest& t) {
       t.startedDay(1);
       t.press("PauseButton");
       t.stepSeconds(0.6f);
     }},
    {"restart loading", "LoadingPanel",
     [](PanelFitTest& t) {
       t.startedDay(1);
       t.press("PauseButton");
       t.stepSeconds(0.6f);
       t.press("RestartButton");
       t.stepSeconds(0.1f);
     }},
    {"map", "MapView",
     [](PanelFitTest& t) {
       t.startedDay(1);
       t.press("MapButton");
       t.stepSeconds(0.5f);
     }},
    {"map left handed", "MapView",
     [](PanelFitTest& t) {
       t.world->prefs().setInt(game::prefkeys::kLeftHanded, 1);
       t.startedDay(1);
       t.press("MapButton");
       t.stepSeconds(0.5f);
     }},
    {"map viewpoint", "ViewpointLens",
     [](PanelFitTest& t) {
       t.startedDay(1);
       t.press("MapButton");
       t.press("ViewpointButton2");
       t.stepSeconds(1.0f);
     }},
    {"loot", "Collector_UI", [](PanelFitTest& t) { t.loot(); }},
    {"timing game", "GameSlider_UI",
     [](PanelFitTest& t) {
       t.loot();
       t.press("ItemImage");
       t.stepSeconds(0.5f);
     }},
    {"revive", "ReviveDialog",
     [](PanelFitTest& t) {
       t.startedDay(1);
       // The player is left standing for 91 s, long enough for the day to run into the revive
       // dialog.
       t.stepSeconds(91.0f);
     }},
    {"day failed", "ResultsPanel",
     [](PanelFitTest& t) {
       t.startedDay(1);
       t.stepSeconds(91.0f);
       // Turning down the revive is what leads on to the results.
       t.press("NoButton");
       t.stepSeconds(1.5f);
     }},
    {"day won", "ResultsPanel",
     [](PanelFitTest& t) {
       t.winDay(2);
       t.stepSeconds(3.5f);
     }},
    {"rating prompt", "RateUsDialog",
     [](PanelFitTest& t) {
       t.winDay(3);
       t.stepSeconds(4.5f);
     }},
};

TEST_P(PanelFitTest, EveryShownTextAndControlIsInsideTheSafeAreaAndClearOfTheOthers) {
  const auto& [road, screen] = GetParam();
  // Size and inset are set before the road loads its scene, so the panels are opened on this shape
  // and not resized to it afterwards.
  world->app().setScreenSize(screen.size);
  world->app().setSafeArea(screen.inset);
  road.open(*this);
  // An ASSERT that fails in a helper returns from that helper alone, so the road may have ended
  // somewhere else. This stops the test before it measures the wrong screen.
  ASSERT_FALSE(HasFatalFailure());
  bool shown = false;
  for (engine::GameObject* o : world->objects()) shown = shown || (o->name() == road.shows && o->activeInTree());
  // Without this a road that stopped short could pass on the layout of an earlier screen.
  ASSERT_TRUE(shown) << road.name << " does not show " << road.shows;
  const std::vector<ShownElement> elements = shownElements(*world);
  int inFront = 0;
  for (const ShownElement& e : elements) inFront += e.inFront ? 1 : 0;
  // Guards against an empty pass: with no element in front there would be nothing for the layout
  // check to find fault with.
  ASSERT_GT(inFront, 0) << "nothing to read or press on " << road.name;
  const std::string where = std::string(road.name) + " at " + screen.describe();
  // Reports each fault as a failure of its own, so one run lists everything wrong on this panel
  // and shape.
  for (const std::string& fault : layoutFaults(elements, safeRectOf(*world))) ADD_FAILURE() << where << ": " << fault;
  EXPECT_EQ(errorLines(), "");
}

// Combine pairs each road with each shape, so a new entry in either table multiplies the runs.
// Both names go into the test's name, joined by At, which keeps the pairs apart.
INSTANTIATE_TEST_SUITE_P(Panels, PanelFitTest,
                         ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                           return testnames::fromText(std::get<0>(info.param).name) + "At" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace scenario
