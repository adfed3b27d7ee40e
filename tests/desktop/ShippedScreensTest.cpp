// The shipped main menu and a day drawn in a window: through a GLES 3.0 context (a phone's) they
// look as through desktop GL 3.3, and idle screens drawn from a kept backdrop look as a full
// redraw of every frame does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "desktop/Screenshot.h"
#include "desktop/WindowRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// How far two pictures are apart: the share of pixels whose largest channel difference is over
// `threshold`, and the mean difference over every channel.
struct Difference {
  double share = 1.0;
  double mean = 255.0;
};

Difference compare(const desktop::Image& a, const desktop::Image& b, int threshold) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) return d;
  std::size_t over = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(a.rgba[i + c] - b.rgba[i + c]);
      worst = std::max(worst, diff);
      sum += diff;
    }
    if (worst > threshold) ++over;
  }
  const double pixels = static_cast<double>(a.rgba.size() / 4);
  d.share = static_cast<double>(over) / pixels;
  d.mean = sum / (pixels * 3.0);
  return d;
}

// Blanks a rectangle (bottom-left origin, screen pixels) in a picture whose rows run from the top.
void blank(desktop::Image& image, const engine::Rect& r) {
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.y + r.height) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.width, static_cast<int>(r.x + r.width) + 1); ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
      p[0] = p[1] = p[2] = 0;
    }
}

engine::GameObject* findAny(engine::World& world, const std::string& name) {
  if (engine::GameObject* o = world.find(name)) return o;
  for (engine::GameObject* o : world.objects())
    if (o->name() == name) return o;
  return nullptr;
}

// A shipped screen: the scene it starts in, the day (0 for none), and presses made on the way.
struct Screen {
  std::string scene;
  int day = 0;
  std::vector<std::pair<int, std::string>> presses;  // frame, object
  int frames = 90;
  bool returningPlayer = false;  // else a first run's store
};

// Past the consent screen and the first-run values, with cash and day 4 open.
void seedReturningPlayer(engine::PreferenceStore& store) {
  store.setInt("initialvalue", 1);
  store.setInt("cash", 1200);
  store.setInt("unlocklevel", 4);
  store.setInt("playerfirsttime", 1);
  store.setString("Agree to the privacy policy", "Agreed");
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    ::setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // Plays the screen in a fresh world of a returning player and reads its last frame. False when
  // no window can be had (the test is then skipped).
  bool draw(const Screen& screen, bool gles, bool redrawAll, desktop::Image& shot, engine::Rect* clock = nullptr) {
    auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    if (screen.returningPlayer) seedReturningPlayer(*prefs);
    world->setPrefs(std::move(prefs));
    game::GameConstants::levelNo = screen.day;
    EXPECT_TRUE(world->system<engine::SceneManager>()->loadSceneNow(screen.scene)) << screen.scene;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("citydays_shipped_" + std::to_string(::getpid()) + "_" + std::to_string(gles) + std::to_string(redrawAll) + ".png"))
            .string();
    desktop::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = screen.frames;
    o.audio = false;
    o.gles = gles;
    o.redrawAll = redrawAll;
    o.screenshot = path;
    o.beforeFrame = [&screen](engine::World& w, int frame) {
      for (const auto& [at, name] : screen.presses)
        if (frame == at) {
          engine::GameObject* target = w.find(name);
          ASSERT_NE(target, nullptr) << name << " at frame " << frame;
          engine::click(w, *target);
        }
    };
    report = desktop::runWindowed(*world, o);
    if (report.result == desktop::RunResult::NoDisplay) return false;
    EXPECT_EQ(report.result, desktop::RunResult::Finished) << report.error;
    EXPECT_EQ(report.glErrors, 0u);
    std::string error;
    EXPECT_TRUE(desktop::readPng(path, shot, error)) << error;
    if (!std::getenv("CITYDAYS_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
    if (clock) {
      engine::GameObject* c = findAny(*world, "Clock");
      *clock = c ? engine::screenRectOf(*c) : engine::Rect{};
    }
    return shot.width == kWidth;
  }

  desktop::RunReport report;
};

const Screen kMenu{"MainMenu", 0, {}, 90};
// Day 1 from its wake-up to the objective dialog (shown four seconds in).
const Screen kDay{"GamePlay", 1, {}, 270};

// GLES and desktop GL rasterise the same shaders on the same software renderer; what may differ
// is rounding at edges and in blending. Stated tolerance: at most 0.5% of the pixels differ by
// more than 24 levels in a channel, and the mean difference stays under one level. (On day 1 the
// HUD's wall clock, which may tick between the two runs, is left out.)
TEST_F(ShippedScreens, GlesDrawsTheMenuAndADayAsDesktopGlDoes) {
  for (const Screen& screen : {kMenu, kDay}) {
    desktop::Image gl, gles;
    engine::Rect clock{}, clockGles{};
    if (!draw(screen, false, false, gl, &clock)) GTEST_SKIP() << "no display: " << report.error;
    EXPECT_FALSE(report.gles);
    ASSERT_TRUE(draw(screen, true, false, gles, &clockGles)) << report.error;
    EXPECT_TRUE(report.gles);
    blank(gl, clock);
    blank(gles, clockGles);
    const Difference d = compare(gl, gles, 24);
    EXPECT_LE(d.share, 0.005) << screen.scene;
    EXPECT_LT(d.mean, 1.0) << screen.scene;
    std::printf("%s: %.4f%% of the pixels differ by more than 24 levels, %.3f levels on average\n",
                screen.scene.c_str(), d.share * 100.0, d.mean);
  }
}

// Screens a player rests on: the menu as it opens, its settings dialog, and day 1's pause dialog.
// Drawn from the kept backdrop, each shows what a redraw of every frame shows: exactly where the
// scene stands still; behind the pause dialog the city moves a thousand times slower and its
// picture is made every two seconds, so a walker may stand a pixel off.
TEST_F(ShippedScreens, IdleScreensLookAsAFullRedrawOfEveryFrame) {
  struct Case {
    Screen screen;
    double share;      // of pixels allowed to differ by more than 24 levels
    int maxPresented;  // the frames that reach the window: few once the screen rests
  };
  const Case cases[] = {
      // The menu moves in for its first second, then rests.
      {{"MainMenu", 0, {}, 180}, 0.0, 80},
      {{"MainMenu", 0, {{120, "SettingsButton"}}, 180}, 0.0, 100},
      // The walk before the pause moves every frame; the 120 frames of the pause show little.
      {{"GamePlay", 1, {{270, "OkButton"}, {288, "FinishButton"}, {360, "PauseButton"}}, 480}, 0.002, 400},
  };
  for (const Case& c : cases) {
    desktop::Image composed, full;
    engine::Rect clock{}, clockFull{};
    if (!draw(c.screen, false, false, composed, &clock)) GTEST_SKIP() << "no display: " << report.error;
    const int presented = report.framesPresented;
    ASSERT_TRUE(draw(c.screen, false, true, full, &clockFull)) << report.error;
    EXPECT_EQ(report.framesPresented, c.screen.frames);
    EXPECT_LE(presented, c.maxPresented) << c.screen.scene;
    std::printf("%s: %d of %d frames presented\n", c.screen.scene.c_str(), presented, c.screen.frames);
    blank(composed, clock);
    blank(full, clockFull);
    if (c.share == 0.0) {
      EXPECT_TRUE(composed.rgba == full.rgba) << c.screen.scene << " differs from a full redraw";
    } else {
      EXPECT_LE(compare(composed, full, 24).share, c.share) << c.screen.scene;
    }
  }
}

// The game opens its window while its world and the menu are built on another thread. The one
// frame a launch presents is still the menu's whole first frame: pixel for pixel the frame of a
// world built before its window (here, in this process), for a returning player.
TEST_F(ShippedScreens, TheLaunchPresentsTheMenusWholeFirstFrame) {
  const Screen menu{"MainMenu", 0, {}, 1, true};
  desktop::Image reference;
  if (!draw(menu, false, false, reference)) GTEST_SKIP() << "no display: " << report.error;

  std::string folder = (std::filesystem::temp_directory_path() / "citydays_launch_XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::filesystem::path work = folder;
  {
    engine::Log log;
    auto store = engine::SqlitePreferenceStore::open(work / "prefs" / engine::SqlitePreferenceStore::kFileName, log);
    ASSERT_NE(store, nullptr);
    seedReturningPlayer(*store);
    ASSERT_TRUE(store->save());
  }
  const std::filesystem::path shot = work / "launch.png", output = work / "output.txt";
  auto quoted = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
  std::string command = CITYDAYS_GAME_LAUNCHER;
  command += " " + quoted(CITYDAYS_GAME);
  command += " --prefs " + quoted(work / "prefs");
  command += " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight);
  command += " --scene MainMenu --frames 1 --stats --screenshot " + quoted(shot);
  command += " >" + quoted(output) + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string said = readText(output);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("stats: 1 frames, "), std::string::npos) << said;
  EXPECT_NE(said.find("; 1 frames presented, the scene drawn in 1"), std::string::npos) << said;
  desktop::Image launched;
  std::string error;
  EXPECT_TRUE(desktop::readPng(shot.string(), launched, error)) << error;
  EXPECT_EQ(launched.width, reference.width);
  EXPECT_EQ(launched.height, reference.height);
  EXPECT_TRUE(launched.rgba == reference.rgba) << "the launch's first frame differs from the menu's: "
                                               << compare(launched, reference, 0).share * 100.0 << "% of the pixels";
  std::filesystem::remove_all(work);
}

}  // namespace
