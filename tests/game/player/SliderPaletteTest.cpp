/*
 * Checks that the slider panel colours its zones and words its hint by a stored choice between the
 * normal and the colour-safe palette. The choice is read when the panel is shown, so tests write
 * the preference first and activate the panel afterwards. The last test goes the whole way from
 * the settings' toggle through PaletteSwitch to a store on disk, and opens that store a second
 * time to find the choice again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/PaletteSwitch.h"
#include "game/player/SliderPalette.h"

namespace {

using engine::Color;

// A slider panel with one green and two red zones and the hint, hidden until a test shows it.
struct Panel {
  explicit Panel(engine::World& world) {
    object = &world.createObject("GameSlider_UI");
    // Hidden before the palette component is added, so that the palette is first applied with its
    // references filled in and the test's preference stored.
    object->setActive(false);
    palette = &object->addComponent<game::SliderPalette>();
    green = &world.createObject("Green", object).addComponent<engine::Image>();
    // Both zones share one name, so they are kept by pointer and not looked up.
    for (auto*& red : reds) red = &world.createObject("Red", object).addComponent<engine::Image>();
    hint = &world.createObject("Title", object).addComponent<engine::Text>();
    palette->greenZones = {engine::Ref<engine::Image>(*green)};
    palette->redZones = {engine::Ref<engine::Image>(*reds[0]), engine::Ref<engine::Image>(*reds[1])};
    palette->hint = engine::Ref<engine::Text>(*hint);
    palette->hintText = "green hint";
    palette->safeHintText = "blue hint";
  }
  engine::GameObject* object;
  game::SliderPalette* palette;
  engine::Image* green;
  engine::Image* reds[2];
  engine::Text* hint;
};

struct StoredChoice {
  const char* name;
  int stored;  // -1: nothing stored
  bool safe;
};

class SliderPaletteTest : public ::testing::TestWithParam<StoredChoice> {};

TEST_P(SliderPaletteTest, TheZonesTakeTheStoredPaletteWhenShown) {
  engine::World world;
  world.setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  // For -1 the key stays absent, which exercises the reader's default and not a stored value.
  if (GetParam().stored >= 0) world.prefs().setInt(game::prefkeys::kColourSafeSlider, GetParam().stored);
  Panel panel(world);
  panel.object->setActive(true);
  const game::SliderPalette& p = *panel.palette;
  EXPECT_EQ(panel.green->color(), GetParam().safe ? p.safeGreenColour : p.greenColour);
  // Looks at the second red zone, so a palette that coloured only the first entry of the list
  // would fail.
  EXPECT_EQ(panel.reds[1]->color(), GetParam().safe ? p.safeRedColour : p.redColour);
  EXPECT_EQ(panel.hint->text(), GetParam().safe ? "blue hint" : "green hint");
}

// Only the stored 1 selects the safe colours. A 7 gives the normal ones, so the value is not
// treated as a plain non-zero yes.
INSTANTIATE_TEST_SUITE_P(Choices, SliderPaletteTest,
                         ::testing::Values(StoredChoice{"NothingStored", -1, false}, StoredChoice{"Off", 0, false},
                                           StoredChoice{"On", 1, true}, StoredChoice{"Unknown", 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderPalette, TheDefaultIsTheGreenAndRedOfTheScene) {
  game::SliderPalette p;
  EXPECT_EQ(p.greenColour, Color::fromBytes(0x4c, 0xaf, 0x50));
  EXPECT_EQ(p.redColour, Color::fromBytes(0xd9, 0x53, 0x4f));
}

TEST(SliderPalette, AChangeShowsTheNextTimeThePanelOpens) {
  engine::World world;
  world.setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  Panel panel(world);
  panel.object->setActive(true);
  EXPECT_EQ(panel.green->color(), panel.palette->greenColour);
  panel.object->setActive(false);
  // Written while the panel is closed; the next activation is what picks it up.
  game::SliderPalette::setColourSafe(world.prefs(), true);
  panel.object->setActive(true);
  EXPECT_EQ(panel.green->color(), panel.palette->safeGreenColour);
}

// The settings' switch over the player's real store, across two runs of the game.
TEST(PaletteSwitch, TheChoiceSurvivesARestart) {
  // The process id keeps test processes that run side by side out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("citydays-palette-" + std::to_string(::getpid()));
  // The first run expects an empty store, so anything left under the same name has to go.
  std::filesystem::remove_all(dir);
  // Stands for one run of the game. The world is destroyed when the call returns, so the next call
  // can learn the choice only from the directory.
  auto run = [&dir](const std::function<void(engine::World&, engine::Toggle&)>& play) {
    engine::World world;
    world.setPrefs(engine::openUserPreferences(dir, world.log()));
    auto& settings = world.createObject("SettingsDialog");
    // Inactive until the toggle is assigned and its handler connected, so the switch finds both
    // when the dialog is shown.
    settings.setActive(false);
    auto& toggle = world.createObject("ColourSafeToggle", &settings).addComponent<engine::Toggle>();
    auto& sw = settings.addComponent<game::PaletteSwitch>();
    sw.toggle = engine::Ref<engine::Toggle>(toggle);
    // The event carries a variant; a payload that is not a bool is ignored. The captured switch
    // lives in the same world as the toggle.
    toggle.onValueChanged.connect([&sw](const engine::Value& v) {
      if (const bool* on = std::get_if<bool>(&v)) sw.ColourSafe_OnValueChanged(*on);
    });
    settings.setActive(true);
    world.step(1.0f / 60.0f);
    play(world, toggle);
  };
  run([](engine::World& world, engine::Toggle& toggle) {
    EXPECT_FALSE(toggle.isOn()) << "the switch starts off on a fresh store";
    // The click reaches the store through the handler above, so the next check covers the wiring
    // as well as the write.
    toggle.click();
    EXPECT_TRUE(game::SliderPalette::colourSafe(world.prefs()));
  });
  // Nothing is clicked in this run: the toggle has to come up on from the stored value alone.
  run([](engine::World& world, engine::Toggle& toggle) {
    EXPECT_TRUE(toggle.isOn()) << "the stored choice is shown after a restart";
    EXPECT_TRUE(game::SliderPalette::colourSafe(world.prefs()));
  });
  std::filesystem::remove_all(dir);
}

}  // namespace
