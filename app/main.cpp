// citydays: the game's executable. The command line is read into Options first; a run mode
// then builds the world from them. A windowed mode adds its flags in addOptions and its run
// function next to runHeadless.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/FromStartAutoplay.h"
#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelConstants.h"
#if CITYDAYS_HAVE_DESKTOP
#include "desktop/WindowRunner.h"
#endif

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

struct Options {
  bool headless = false;
  std::optional<std::string> scene;             // default: the build list's index 0
  std::optional<int> frames;                    // default: until the game quits
  std::optional<std::filesystem::path> prefs;   // default: CITYDAYS_PREFS_DIR, then the user's data folder
  std::filesystem::path assets = CITYDAYS_ASSET_DIR;
  // Window flags.
  std::string size = "1280x720";
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  bool stats = false;
  std::optional<int> day;  // start the gameplay scene on this day
  std::vector<std::string> clicks;  // "Name@seconds": press that control then, like a player
  bool autoplay = false;            // play the --day through a player's inputs
  bool fromStart = false;           // with --autoplay: from build index 0, through the menus
  std::optional<std::filesystem::path> hostScript;  // timed host messages to replay
};

struct ScriptedClick {
  std::string object;
  int frame = 0;
};

// "Name@seconds" with seconds >= 0; the frame is counted at 60 per second.
std::optional<ScriptedClick> parseClick(const std::string& text) {
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str() + at + 1, &end);
  if (end == text.c_str() + at + 1 || *end != '\0' || !(seconds >= 0.0) || seconds > 1e6) return std::nullopt;
  return ScriptedClick{text.substr(0, at), static_cast<int>(seconds * 60.0 + 0.5)};
}

// Clicks the first active object of that name; scripted screenshots and demos use it.
void runScriptedClicks(engine::World& world, const std::vector<std::string>& clicks, int frame) {
  for (const std::string& c : clicks) {
    const auto click = parseClick(c);
    if (!click || click->frame != frame) continue;
    if (engine::GameObject* target = world.find(click->object))
      engine::click(world, *target);
    else
      world.log().error("--click: no active object \"" + click->object + "\" at frame " + std::to_string(frame));
  }
}

// "WxH" with both sides in 1..16384; false for anything else.
bool parseSize(const std::string& text, int& w, int& h) {
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

void addOptions(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window and no sound device; frames step a fixed 1/60 s");
  cli.add_option("--scene", o.scene, "start in this scene of the build list instead of its first");
  cli.add_option("--frames", o.frames, "step this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--prefs", o.prefs, "keep the preference database in this folder (also: CITYDAYS_PREFS_DIR)");
  cli.add_option("--assets", o.assets, "read scenes, prefabs, sprites and sounds from this folder")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--size", o.size, "window size in pixels, WxH (default 1280x720)")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return parseSize(v, w, h) ? std::string() : "--size wants WxH, for example 1280x720, not \"" + v + "\"";
      });
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--screenshot", o.screenshot, "write the last of --frames frames to this PNG file, then exit");
  cli.add_option("--day", o.day, "start the GamePlay scene on this day (1-10)")
      ->check(CLI::Range(1, game::LevelConstants::kDays));
  cli.add_option("--click", o.clicks, "click the active object of this name at a time of the run, Name@seconds (repeatable)")
      ->check([](const std::string& v) {
        return parseClick(v) ? std::string() : "--click wants Name@seconds, for example OkButton@4.5, not \"" + v + "\"";
      });
  cli.add_flag("--autoplay", o.autoplay, "play the --day by itself through a player's inputs, print its results, exit");
  cli.add_flag("--from-start", o.fromStart,
               "with --autoplay: start at build index 0 and play through consent, splash, menu and day selection, "
               "three days in a row, back to the menu");
  cli.add_flag("--stats", o.stats, "print draw calls, triangles and the frame's CPU time");
  cli.add_option("--host-script", o.hostScript,
                 "replay timed host messages from this file (lines: <seconds> <object> <method> <argument>)")
      ->check(CLI::ExistingFile);
}

// Everything a run needs, whatever drives its frames.
std::unique_ptr<engine::World> makeWorld(const Options& o) {
  auto world = std::make_unique<engine::World>();
  world->log().addSink(std::make_shared<engine::ConsoleSink>(engine::ConsoleSink::terminalWantsColours()));
  world->assets().setRoot(o.assets);
  world->setPrefs(engine::openUserPreferences(o.prefs, world->log()));
  app::GameSettings settings;
  if (o.hostScript) settings.hostScript = std::filesystem::absolute(*o.hostScript);
  app::installGame(*world, settings);
  return world;
}

// Loads the start scene before the first frame, so the run's first frame is already the scene's.
bool loadStartScene(engine::World& world, const Options& o) {
  auto* scenes = world.system<engine::SceneManager>();
  const engine::BuildList& list = scenes->buildList();
  if (list.empty()) {
    std::fprintf(stderr, "citydays: no build list under %s\n", o.assets.string().c_str());
    return false;
  }
  const bool fromStart = o.autoplay && o.fromStart;
  if (o.day && !fromStart) game::GameConstants::levelNo = *o.day;
  const std::string name =
      fromStart ? list.scenes().front() : o.day ? std::string("GamePlay") : o.scene.value_or(list.scenes().front());
  if (list.indexOf(name) < 0) {
    std::fprintf(stderr, "citydays: there is no scene \"%s\" in the build list\n", name.c_str());
    return false;
  }
  if (!scenes->loadSceneNow(name)) {
    std::fprintf(stderr, "citydays: scene \"%s\" did not load\n", name.c_str());
    return false;
  }
  return true;
}

// Prints the autoplay's outcome once it has one; true when the run should end.
bool reportAutoplay(engine::World& world, const app::AutoplayDriver& autoplay) {
  if (!autoplay.finished()) return false;
  if (autoplay.exitCode() == 0) {
    std::printf("%s\n", autoplay.message().c_str());
    std::fflush(stdout);
  } else {
    world.log().error(autoplay.message());
  }
  return true;
}

int runHeadless(engine::World& world, const Options& o, app::AutoplayDriver* autoplay) {
  int stepped = 0;
  while ((!o.frames || stepped < *o.frames) && !world.app().quitRequested()) {
    runScriptedClicks(world, o.clicks, stepped);
    if (autoplay) {
      autoplay->beforeFrame(world);
      if (reportAutoplay(world, *autoplay)) return autoplay->exitCode();
    }
    world.step(kHeadlessFrameTime);
    ++stepped;
  }
  world.log().info("stepped " + std::to_string(stepped) + " frames");
  return 0;
}

#if CITYDAYS_HAVE_DESKTOP
// The game in a window. Returns nullopt when no window can be had, so the caller runs headless.
std::optional<int> runWindowed(engine::World& world, const Options& o, app::AutoplayDriver* autoplay) {
  desktop::WindowOptions w;
  parseSize(o.size, w.width, w.height);
  w.fullscreen = o.fullscreen;
  w.frames = o.frames.value_or(0);
  w.screenshot = o.screenshot.value_or("");
  w.stats = o.stats;
  bool reported = false;
  w.beforeFrame = [&o, autoplay, &reported](engine::World& world, int frame) {
    runScriptedClicks(world, o.clicks, frame);
    if (!autoplay || reported) return;
    autoplay->beforeFrame(world);
    if (reportAutoplay(world, *autoplay)) {
      reported = true;
      world.app().quit();
    }
  };
  const desktop::RunReport report = desktop::runWindowed(world, w);
  if (report.result == desktop::RunResult::NoDisplay) {
    world.log().error("no display (" + report.error + "): running headless");
    return std::nullopt;
  }
  if (report.result == desktop::RunResult::Failed) {
    world.log().error(report.error);
    return 1;
  }
  if (autoplay) return reported ? autoplay->exitCode() : 1;
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"citydays: ten days on the streets of a busy city"};
  Options options;
  addOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);

  if (options.screenshot && !options.frames) {
    std::fprintf(stderr, "citydays: --screenshot needs --frames N (the frame to write)\n");
    return 2;
  }
  if (options.autoplay && !options.day && !options.fromStart) {
    std::fprintf(stderr, "citydays: --autoplay needs --day D (the day to play) or --from-start\n");
    return 2;
  }
  if (options.fromStart && !options.autoplay) {
    std::fprintf(stderr, "citydays: --from-start goes with --autoplay\n");
    return 2;
  }
  std::unique_ptr<app::AutoplayDriver> driverOwner;
  if (options.autoplay && options.fromStart) driverOwner = std::make_unique<app::FromStartAutoplay>();
  else if (options.autoplay) driverOwner = std::make_unique<app::Autoplay>(*options.day);
  app::AutoplayDriver* driver = driverOwner.get();
  auto world = makeWorld(options);
  if (!loadStartScene(*world, options)) return 2;
#if CITYDAYS_HAVE_DESKTOP
  if (!options.headless)
    if (auto status = runWindowed(*world, options, driver)) return *status;
#endif
  if (!options.screenshot) return runHeadless(*world, options, driver);
  world->log().error("--screenshot needs a window; running headless, nothing is written");
  runHeadless(*world, options, driver);
  return 1;
}
