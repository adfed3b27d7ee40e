// The shipped scenes and prefabs with one required reference blanked: the load fails with a line
// naming the file, the object and the field, and nothing of the scene is left behind. The same
// copies with nothing blanked load, so each case fails by its blank alone.
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "tests/game/scenario/AssetsWithBlankField.h"

namespace scenario {
namespace {

// Copies the assets with one field taken out, builds a fresh game world on the copy and checks how
// the scene load fails. kCases drives both tests: a row gives the parameterized test its blank,
// the scene to load and the error to expect, while the control test gathers the distinct pairs of
// file and scene from the same rows and loads them unblanked, so a new row is covered by both. The
// order inside a test matters: first the copy, then the world made on its root, then the log sink,
// and only then the load, whose errors the sink has to catch.
constexpr const char* kNotSet = "required, but not set";
// Expected where a whole list is left out, as in the row for arrowTarget. A list with a single
// entry blanked is reported with kNotSet and the entry's index instead.
constexpr const char* kEmptyList = "required, but the list is empty";

// One row of kCases. It is an aggregate filled by position, so the order of the members is the
// order of the values in the table, and a new member belongs at the end with a default, as problem
// has, to leave the existing rows valid.
struct MissingCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits without spaces.
  const char* name;
  // The scene handed to loadSceneNow. It differs from the blanked file when that file is a prefab:
  // District.json is blanked, but GamePlay is loaded to bring it in.
  const char* scene;
  // What to take out: file, object path, component type, field, an optional list index and, in
  // some rows, the way of blanking. For a prefab the path is the one inside the prefab, not the
  // one in the loaded scene.
  BlankField blank;
  // The start of the error line: the file as the loader names it, then the object.
  const char* where;
  // Left out by the rows that expect kNotSet; the rows that drop a whole list give kEmptyList
  // here.
  const char* problem = kNotSet;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissingCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

// Joins the captured lines of level Error, one to a row, and gives an empty string when there are
// none. The control test relies on that by comparing the result with "".
std::string errorLines(const engine::CaptureSink& log) {
  std::string out;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) out += line.text + "\n";
  return out;
}

// Holds no state: each case makes its own copy, world and log in the test body, so no case can see
// what another one loaded.
class MissingReferenceTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingReferenceTest, FailsTheLoadNamingFileObjectAndField) {
  const MissingCase& c = GetParam();
  // Declared before the world so that it is destroyed after it: locals go in reverse order, and
  // the world was made on this copy's root.
  AssetsWithBlankField assets(c.blank);
  auto world = app::makeGameWorld(assets.root());
  auto log = std::make_shared<engine::CaptureSink>();
  // Has to be added before the load, or the error line would be missed. Lines logged while
  // makeGameWorld ran are not in it.
  world->log().addSink(log);

  // EXPECT rather than ASSERT, so that a load that wrongly succeeds still goes on to show the log
  // and the leftover objects.
  EXPECT_FALSE(world->system<engine::SceneManager>()->loadSceneNow(c.scene));
  // Builds the field as the error names it, with the index only when the row has one. LevelsObject
  // with entry 6 gives GamePlayScript.LevelsObject[6], the seventh element, since entries count
  // from 0. The test is on the optional and not on its value, so entry 0 would still be written as
  // [0].
  const std::string field =
      c.blank.type + "." + c.blank.field + (c.blank.entry ? "[" + std::to_string(*c.blank.entry) + "]" : std::string());
  // For the row FourthDayLock this gives: scenes/MainMenu.json: object "LevelSelection": field
  // "LevelSelectionScript.locked_Images[3]": required, but not set.
  const std::string line = std::string(c.where) + ": field \"" + field + "\": " + c.problem;
  EXPECT_TRUE(log->containsError(line)) << "expected: " << line << "\nerror lines:\n" << errorLines(*log);
  // The world was new before the load, so an object found here can only have come from the failed
  // scene.
  EXPECT_TRUE(world->objects().empty()) << "a failed load leaves nothing behind";
}

// The object path in the blank and the one in the expected error are written separately and must
// be kept in step. In a scene file they are the same. In a prefab the error also names the
// instance and the scene, and the path starts at the instance: BeggingSpot/Giver2 is reported as
// LevelsObject/Day1/BeggingSpot/Giver2. The prefab NativeAds is blanked under both MainMenu and
// GamePlay, since both scenes hold an instance of it.
const MissingCase kCases[] = {
    {"SplashSound",
     "Splash",
     {"scenes/Splash.json", "Splash", "SplashScreen", "splash_Audio", std::nullopt},
     "scenes/Splash.json: object \"Splash\""},
    {"MenuExitDialog",
     "MainMenu",
     {"scenes/MainMenu.json", "MainMenu", "MainMenuScript", "exit_Dialog", std::nullopt},
     "scenes/MainMenu.json: object \"MainMenu\""},
    {"DayHighlight",
     "MainMenu",
     {"scenes/MainMenu.json", "LevelSelection", "LevelSelectionScript", "hover_Image", std::nullopt},
     "scenes/MainMenu.json: object \"LevelSelection\""},
    {"FourthDayLock",
     "MainMenu",
     {"scenes/MainMenu.json", "LevelSelection", "LevelSelectionScript", "locked_Images", 3},
     "scenes/MainMenu.json: object \"LevelSelection\""},
    {"VolumeSlider",
     "MainMenu",
     {"scenes/MainMenu.json", "Settings", "SettingScript", "_scrollBar", std::nullopt},
     "scenes/MainMenu.json: object \"Settings\""},
    {"ChannelMailLine",
     "MainMenu",
     {"scenes/MainMenu.json", "Canvas/ChannelServices", "ADEvent", "Email", std::nullopt},
     "scenes/MainMenu.json: object \"Canvas/ChannelServices\""},
    {"RegistryPolice",
     "GamePlay",
     {"scenes/GamePlay.json", "GameManager", "GameManager", "_policeContainerScript", std::nullopt},
     "scenes/GamePlay.json: object \"GameManager\""},
    {"PolicePlayer",
     "GamePlay",
     {"scenes/GamePlay.json", "PoliceContainer", "PoliceContainer", "tpsControler", std::nullopt},
     "scenes/GamePlay.json: object \"PoliceContainer\""},
    {"WalkerScream",
     "GamePlay",
     {"prefabs/District.json", "District/Pedestrians/Pedestrian03", "CivilianPeople", "screamingClip", std::nullopt},
     "prefabs/District.json (instance \"District\" in scenes/GamePlay.json): object "
     "\"District/Pedestrians/Pedestrian03\""},
    {"GiverCoin",
     "GamePlay",
     {"prefabs/BeggingSpot.json", "BeggingSpot/Giver2", "CivilianWithPenny", "coinAnimation", std::nullopt},
     "prefabs/BeggingSpot.json (instance \"LevelsObject/Day1/BeggingSpot\" in scenes/GamePlay.json): object "
     "\"LevelsObject/Day1/BeggingSpot/Giver2\""},
    {"ConsentView",
     "Startup",
     {"scenes/Startup.json", "ConsentCanvas", "JPrivacyPolicy", "view", std::nullopt},
     "scenes/Startup.json: object \"ConsentCanvas\""},
    {"PrivacyTextLabel",
     "Startup",
     {"scenes/Startup.json", "ConsentCanvas/PrivacyText", "JPPDetails", "contetText", std::nullopt},
     "scenes/Startup.json: object \"ConsentCanvas/PrivacyText\""},
    {"MenuPrivacyTextView",
     "MainMenu",
     {"scenes/MainMenu.json", "Canvas/PrivacyText", "JPPDetails", "View", std::nullopt},
     "scenes/MainMenu.json: object \"Canvas/PrivacyText\""},
    {"MapPanel",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/MapControls", "PanelSwitch", "panel", std::nullopt},
     "scenes/GamePlay.json: object \"HUD/MapControls\""},
    {"ResultsTitle",
     "GamePlay",
     {"scenes/GamePlay.json", "GameOverScript", "GameOverScript", "gameOverTitle_text", std::nullopt},
     "scenes/GamePlay.json: object \"GameOverScript\""},
    {"ResultsCash",
     "GamePlay",
     {"scenes/GamePlay.json", "GameOverScript", "GameOverScript", "go_TotalCash_Text", std::nullopt},
     "scenes/GamePlay.json: object \"GameOverScript\""},
    {"ResultsSaveFailedLine",
     "GamePlay",
     {"scenes/GamePlay.json", "GameOverScript", "GameOverScript", "saveFailedLine", std::nullopt},
     "scenes/GamePlay.json: object \"GameOverScript\""},
    {"RatingDialog",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/ResultsPanel", "RateUsPrompt", "rateUs_UI", std::nullopt},
     "scenes/GamePlay.json: object \"HUD/ResultsPanel\""},
    {"PlayerHungerBar",
     "GamePlay",
     {"scenes/GamePlay.json", "Player", "TpsPlayerController", "hunger_image", std::nullopt},
     "scenes/GamePlay.json: object \"Player\""},
    {"PlayerThirstBar",
     "GamePlay",
     {"scenes/GamePlay.json", "Player", "TpsPlayerController", "thust_image", std::nullopt},
     "scenes/GamePlay.json: object \"Player\""},
    {"DayPennyCount",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "pennisCollect_Text", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"DayObjectiveDialog",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "objective_Dialog", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"DayWakeUpClip",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "wakeUp_Animation", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"DayPointer",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "_intelligentArrow", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"SeventhDayObjects",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "LevelsObject", 6},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"DayPointerTargetsLeftOut",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "arrowTarget", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"GamePlayScript\"",
     kEmptyList},
    {"ThirdPoliceStar",
     "GamePlay",
     {"scenes/GamePlay.json", "GamePlayScript", "GamePlayScript", "policeStars", 2},
     "scenes/GamePlay.json: object \"GamePlayScript\""},
    {"PointerCamera",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/PointerLayer/ObjectivePointer", "IntelligentDistanceCalculator", "playerCamera",
      std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"HUD/PointerLayer/ObjectivePointer\""},
    {"PointerDistanceText",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/PointerLayer/ObjectivePointer", "IntelligentDistanceCalculator",
      "distanceOnDestination_Text", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"HUD/PointerLayer/ObjectivePointer\""},
    {"TutorialPanel",
     "GamePlay",
     {"scenes/GamePlay.json", "Tutorial", "TutorialPanel", "panel", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"Tutorial\""},
    {"MapRigCamera",
     "GamePlay",
     {"scenes/GamePlay.json", "Player/MapRig", "MapCamera", "mapCamera", std::nullopt},
     "scenes/GamePlay.json: object \"Player/MapRig\""},
    {"TutorialHandTarget",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/TutorialPanel/StickPicture/Hand", "HandAnimation", "target", std::nullopt},
     "scenes/GamePlay.json: object \"HUD/TutorialPanel/StickPicture/Hand\""},
    {"SecondViewpoint",
     "GamePlay",
     {"scenes/GamePlay.json", "ViewpointRig", "CameraViewGamepLay", "views", 1},
     "scenes/GamePlay.json: object \"ViewpointRig\""},
    {"SliderHint",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/GameSlider_UI", "SliderPalette", "hint", std::nullopt},
     "scenes/GamePlay.json: object \"HUD/GameSlider_UI\""},
    {"SliderRedZonesLeftOut",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/GameSlider_UI", "SliderPalette", "redZones", std::nullopt, Blanking::LeftOut},
     "scenes/GamePlay.json: object \"HUD/GameSlider_UI\"",
     kEmptyList},
    {"ColourSafeToggle",
     "MainMenu",
     {"scenes/MainMenu.json", "Canvas/SettingDialog/Panel/ColourSafeRow", "PaletteSwitch", "toggle", std::nullopt},
     "scenes/MainMenu.json: object \"Canvas/SettingDialog/Panel/ColourSafeRow\""},
    {"LoadingBar",
     "MainMenu",
     {"scenes/MainMenu.json", "Canvas/LoadingPanel", "LoadingScript", "progressBar", std::nullopt},
     "scenes/MainMenu.json: object \"Canvas/LoadingPanel\""},
    {"GameplayLoadingMessage",
     "GamePlay",
     {"scenes/GamePlay.json", "HUD/LoadingPanel", "LoadingScript", "loadingText", std::nullopt},
     "scenes/GamePlay.json: object \"HUD/LoadingPanel\""},
    {"AdCardTitle",
     "MainMenu",
     {"prefabs/NativeAds.json", "NativeAds/NativeAdCanvas", "ADCanvasInfo", "AdTitle", std::nullopt},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/MainMenu.json): object \"NativeAds/NativeAdCanvas\""},
    {"AdCardCloseButton",
     "GamePlay",
     {"prefabs/NativeAds.json", "NativeAds/NativeAdCanvas", "ADCanvasInfo", "AdCloseBtn", std::nullopt},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/GamePlay.json): object \"NativeAds/NativeAdCanvas\""},
    {"AdCardThirdPicture",
     "MainMenu",
     {"prefabs/NativeAds.json", "NativeAds/NativeAdCanvas", "ADCanvasInfo", "AdThreeImages", 2},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/MainMenu.json): object \"NativeAds/NativeAdCanvas\""},
    {"IconAdGroup",
     "MainMenu",
     {"prefabs/NativeAds.json", "NativeAds/IconAdCanvas", "ADCanvasIconInfo", "Icon_NativeGroup", std::nullopt},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/MainMenu.json): object \"NativeAds/IconAdCanvas\""},
    {"IconAdMiniPicture",
     "GamePlay",
     {"prefabs/NativeAds.json", "NativeAds/IconAdCanvas", "ADCanvasIconInfo", "Icon_miniAdImage", std::nullopt},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/GamePlay.json): object \"NativeAds/IconAdCanvas\""},
    {"IconAdPicturesLeftOut",
     "MainMenu",
     {"prefabs/NativeAds.json", "NativeAds/IconAdCanvas", "ADCanvasIconInfo", "Icon_AdThreeImages", std::nullopt,
      Blanking::LeftOut},
     "prefabs/NativeAds.json (instance \"NativeAds\" in scenes/MainMenu.json): object \"NativeAds/IconAdCanvas\"",
     kEmptyList},
};

// Makes one test for each row, named by the row itself instead of by its position, so adding a row
// in the middle does not rename the tests after it.
INSTANTIATE_TEST_SUITE_P(ShippedAssets, MissingReferenceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                           return std::string(info.param.name);
                         });

// Each file the table blanks, copied the same way with nothing blanked, loads without an error.
TEST(MissingReferenceControl, EveryCopyLoadsWithNothingBlanked) {
  // A set, because many rows blank the same file for the same scene and one load answers for them
  // all. The scene is part of the key: NativeAds.json is loaded once through MainMenu and once
  // through GamePlay.
  std::set<std::pair<std::string, std::string>> copies;
  for (const MissingCase& c : kCases) copies.emplace(c.blank.file, c.scene);
  for (const auto& [file, scene] : copies) {
    // The loop runs inside a single test, so this is what tells which copy a failure belongs to.
    SCOPED_TRACE(file + " loaded by " + scene);
    // Given the file alone, without object or field, this makes the copy with nothing blanked.
    AssetsWithBlankField assets(file);
    auto world = app::makeGameWorld(assets.root());
    auto log = std::make_shared<engine::CaptureSink>();
    world->log().addSink(log);
    // Not fatal, so one copy that fails to load does not hide the result of the others.
    EXPECT_TRUE(world->system<engine::SceneManager>()->loadSceneNow(scene)) << errorLines(*log);
    // Stricter than the line above: a load that returns true but logs an error fails as well.
    EXPECT_EQ(errorLines(*log), "");
    // Ends the world while its copy and this log are still in scope; the next round starts with a
    // world of its own.
    world.reset();
  }
}

}  // namespace
}  // namespace scenario
