// The shipped timing game drawn in a window: its zones tell green from red by a mark as well as
// by colour, in the default palette and in the colour-safe one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "desktop/Screenshot.h"
#include "desktop/WindowRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/player/SliderPalette.h"

namespace {

struct Tally {
  int zoneColoured = 0;
  int marked = 0;  // near-white: the zone's tick or cross
  int total = 0;
};

bool near(const std::uint8_t* p, int r, int g, int b, int tolerance = 24) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class SliderCueScreenshot : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    ::setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // Counts, inside the zone's rectangle, the pixels of the zone's colour and those of its mark.
  Tally tally(engine::World& world, const char* zone, int r, int g, int b) const {
    Tally t;
    engine::GameObject* o = world.find(zone);
    if (!o) return t;
    const engine::Rect rect = engine::screenRectOf(*o);
    for (int y = static_cast<int>(rect.y) + 2; y < static_cast<int>(rect.y + rect.height) - 2; ++y)
      for (int x = static_cast<int>(rect.x) + 2; x < static_cast<int>(rect.x + rect.width) - 2; ++x) {
        const std::uint8_t* p = shot.at(x, shot.height - 1 - y);
        ++t.total;
        if (near(p, r, g, b)) ++t.zoneColoured;
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++t.marked;
      }
    return t;
  }

  desktop::Image shot;
};

TEST_P(SliderCueScreenshot, EachZoneShowsItsMarkOverItsColour) {
  const bool safe = GetParam();
  auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  world->setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  game::SliderPalette::setColourSafe(world->prefs(), safe);
  game::GameConstants::levelNo = 2;
  ASSERT_TRUE(world->system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  // The loot screen with its timing game open, as the question mark opens it.
  for (const char* name : {"Collector_UI", "GameSlider_UI"}) {
    engine::GameObject* panel = world->find(name);
    if (!panel) {
      for (engine::GameObject* o : world->objects())
        if (o->name() == name) panel = o;
    }
    ASSERT_NE(panel, nullptr) << name;
    panel->setActive(true);
  }

  const std::string path = (std::filesystem::temp_directory_path() /
                            ("citydays_slider_" + std::to_string(safe) + "_" + std::to_string(::getpid()) + ".png"))
                               .string();
  desktop::WindowOptions o;
  o.width = 960;
  o.height = 540;
  o.frames = 3;
  o.audio = false;
  o.screenshot = path;
  desktop::RunReport report = desktop::runWindowed(*world, o);
  if (report.result == desktop::RunResult::NoDisplay) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    report = desktop::runWindowed(*world, o);
    ::unsetenv("SDL_VIDEODRIVER");
  }
  if (report.result == desktop::RunResult::NoDisplay) GTEST_SKIP() << "no display: " << report.error;
  ASSERT_EQ(report.result, desktop::RunResult::Finished) << report.error;
  std::string error;
  ASSERT_TRUE(desktop::readPng(path, shot, error)) << error;
  if (!std::getenv("CITYDAYS_KEEP_SCREENSHOTS")) std::filesystem::remove(path);

  // The scene's palettes: green #4caf50 and red #d9534f, or blue #0072b2 and orange #e69f00.
  const int green[3] = {safe ? 0x00 : 0x4c, safe ? 0x72 : 0xaf, safe ? 0xb2 : 0x50};
  const int red[3] = {safe ? 0xe6 : 0xd9, safe ? 0x9f : 0x53, safe ? 0x00 : 0x4f};
  struct Zone {
    const char* name;
    const int* colour;
  };
  for (const Zone& z : {Zone{"Green", green}, Zone{"RedLeft", red}, Zone{"RedRight", red}}) {
    const Tally t = tally(*world, z.name, z.colour[0], z.colour[1], z.colour[2]);
    ASSERT_GT(t.total, 100) << z.name << " is not on screen";
    EXPECT_GT(t.zoneColoured, t.total / 2) << z.name << ": most of the zone is its colour";
    // The mark covers a part of the zone's middle; the arrow and the text lie elsewhere.
    EXPECT_GT(t.marked, t.total / 100) << z.name << ": no mark drawn over the zone";
  }
  // The tick and the cross differ in shape, not only in the colour behind them: the middle of
  // the cross is white, the middle of the tick is not.
  auto centreIsWhite = [&](const char* name) {
    const engine::Rect r = engine::screenRectOf(*world->find(name));
    const std::uint8_t* p =
        shot.at(static_cast<int>(r.center().x), shot.height - 1 - static_cast<int>(r.center().y));
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
  };
  EXPECT_TRUE(centreIsWhite("RedLeft"));
  EXPECT_FALSE(centreIsWhite("Green"));
}

INSTANTIATE_TEST_SUITE_P(Palettes, SliderCueScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ColourSafe" : "Default"); });

}  // namespace
