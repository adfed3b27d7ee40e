// citydays: the game's executable. The command line is read into Options first; a run mode
// then builds the world from them. A windowed mode adds its flags in addOptions and its run
// function next to runHeadless.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/FromStartAutoplay.h"
#include "app/Replay.h"
#include "app/ReplayFile.h"
#include "app/ResultsPanel.h"
#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Input.h"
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
// Exit codes (listed in the README): 0 the run went as asked; 1 it ran and failed (an autoplay
// that lost its day, a screenshot or recording not written, a window that failed); 2 it could not
// start (a flag or value the game does not take, a missing scene or file).
constexpr int kExitUsage = 2;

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
  std::vector<double> backPresses;  // seconds: press the back key (Escape) then
  bool autoplay = false;            // play the --day through a player's inputs
  bool fromStart = false;           // with --autoplay: from build index 0, through the menus
  std::optional<std::filesystem::path> hostScript;  // timed host messages to replay
  bool nativeAds = false;  // the desktop host answers ad placements with its sample advertisements
  std::optional<std::filesystem::path> record;      // write the run's input here
  std::optional<std::filesystem::path> replay;      // play a recorded run back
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

// The back key (Escape, the phone's back button) goes down at each given time and up a frame later.
void runScriptedBackKey(engine::World& world, const std::vector<double>& presses, int frame) {
  for (const double seconds : presses) {
    const int at = static_cast<int>(seconds * 60.0 + 0.5);
    if (frame == at) world.input().pressKey(engine::Key::Escape);
    if (frame == at + 1) world.input().releaseKey(engine::Key::Escape);
  }
}

// A whole decimal number, all of `text`, within int; nullopt for anything else ("", "3x", "1e3").
std::optional<int> parseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || p != end) return std::nullopt;
  return value;
}

// "WxH" with both sides in 1..16384; false for anything else.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto width = parseWhole(std::string_view(text).substr(0, x));
  const auto height = parseWhole(std::string_view(text).substr(x + 1));
  if (!width || !height) return false;
  w = *width;
  h = *height;
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// A check for a whole-number option: "not a number" and "out of range" said apart, in words.
CLI::Validator wholeNumberIn(int low, int high, const char* what) {
  return CLI::Validator(
      [=](std::string& v) -> std::string {
        const auto n = parseWhole(v);
        const bool digits = !v.empty() && v.find_first_not_of("0123456789", v[0] == '-' ? 1 : 0) == std::string::npos &&
                            v != "-";
        const std::string range = high == std::numeric_limits<int>::max()
                                      ? std::to_string(low) + " or more"
                                      : "from " + std::to_string(low) + " to " + std::to_string(high);
        if (!n && !digits) return "\"" + v + "\" is not a whole number; expected " + what + " " + range;
        if (!n || *n < low || *n > high) return v + " is out of range; expected " + what + " " + range;
        return {};
      },
      "");
}

// Why a picture cannot be written to `file`, or empty when it can (checked before the first
// frame, so a long run does not end in nothing).
std::string unwritableReason(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "it is a folder";
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  // Opening it says what the file system says (permissions, a read-only mount, a full disk).
  const bool existed = std::filesystem::exists(file, ec);
  errno = 0;
  if (FILE* probe = std::fopen(file.c_str(), "ab")) {
    std::fclose(probe);
    if (!existed) std::filesystem::remove(file, ec);
    return {};
  }
  return errno ? std::strerror(errno) : "it cannot be opened for writing";
}

void addOptions(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window and no sound device; frames step a fixed 1/60 s");
  cli.add_option("--scene", o.scene, "start in this scene of the build list instead of its first");
  cli.add_option("--frames", o.frames, "step this many frames, then exit")
      ->check(wholeNumberIn(0, std::numeric_limits<int>::max(), "a number of frames"));
  cli.add_option("--prefs", o.prefs, "keep the preference database in this folder (also: CITYDAYS_PREFS_DIR)");
  cli.add_option("--assets", o.assets, "read scenes, prefabs, sprites and sounds from this folder")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--size", o.size, "window size in pixels, WxH (default 1280x720)")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return parseSize(v, w, h) ? std::string() : "expected WxH, for example 1280x720, not \"" + v + "\"";
      });
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--screenshot", o.screenshot, "write the last of --frames frames to this PNG file, then exit");
  cli.add_option("--day", o.day, "start the GamePlay scene on this day (1-10)")
      ->check(wholeNumberIn(1, game::LevelConstants::kDays, "a day"));
  cli.add_option("--click", o.clicks, "click the active object of this name at a time of the run, Name@seconds (repeatable)")
      ->check([](const std::string& v) {
        return parseClick(v) ? std::string() : "expected Name@seconds, for example OkButton@4.5, not \"" + v + "\"";
      });
  cli.add_option("--back", o.backPresses, "press the back key (Escape) at this time of the run, in seconds (repeatable)")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_flag("--autoplay", o.autoplay, "play the --day by itself through a player's inputs, print its results, exit");
  cli.add_flag("--from-start", o.fromStart,
               "with --autoplay: start at build index 0 and play through consent, splash, menu and day selection, "
               "three days in a row, back to the menu");
  cli.add_flag("--stats", o.stats, "print draw calls, triangles and the frame's CPU time");
  cli.add_option("--host-script", o.hostScript,
                 "replay timed host messages from this file (lines: <seconds> <object> <method> <argument>)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--native-ads", o.nativeAds,
               "the desktop host answers advertisement placements with sample native ads (pictures served on 127.0.0.1)");
  cli.add_option("--record", o.record, "write what the run reads (keys, pointer, axes, host messages) to this replay file");
  cli.add_option("--replay", o.replay, "play a recorded run back from this file, headless or in a window")
      ->check(CLI::ExistingFile);
}

// Everything a run needs, whatever drives its frames.
std::unique_ptr<engine::World> makeWorld(const Options& o) {
  auto world = std::make_unique<engine::World>();
  world->log().addSink(std::make_shared<engine::ConsoleSink>(engine::ConsoleSink::terminalWantsColours()));
  world->assets().setRoot(o.assets);
  if (o.autoplay && !o.prefs && !std::getenv("CITYDAYS_PREFS_DIR")) {
    // A day the game played by itself is no progress of the player's.
    world->log().info("autoplay: progress is kept in memory for this run and not saved (--prefs DIR keeps it)");
    world->setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  } else {
    world->setPrefs(engine::openUserPreferences(o.prefs, world->log()));
  }
  app::GameSettings settings;
  if (o.hostScript) settings.hostScript = std::filesystem::absolute(*o.hostScript);
  settings.nativeAds = o.nativeAds;
  app::installGame(*world, settings);
  return world;
}

// The scene a run starts in: GamePlay for --day, else --scene, else the build list's first.
// Empty, after saying why, when there is no such scene.
std::string startScene(engine::World& world, const Options& o) {
  const engine::BuildList& list = world.system<engine::SceneManager>()->buildList();
  if (list.empty()) {
    std::fprintf(stderr, "citydays: no build list under %s\n", o.assets.string().c_str());
    return {};
  }
  const bool fromStart = o.autoplay && o.fromStart;
  const std::string name =
      fromStart ? list.scenes().front() : o.day ? std::string("GamePlay") : o.scene.value_or(list.scenes().front());
  if (list.indexOf(name) < 0) {
    std::string names;
    for (const std::string& scene : list.scenes()) names += (names.empty() ? "" : ", ") + scene;
    std::fprintf(stderr, "citydays: there is no scene \"%s\" in the build list; its scenes are %s\n", name.c_str(),
                 names.c_str());
    return {};
  }
  return name;
}

// Loads the start scene before the first frame, so the run's first frame is already the scene's.
bool loadStartScene(engine::World& world, const Options& o, const std::string& name) {
  if (o.day && !(o.autoplay && o.fromStart)) game::GameConstants::levelNo = *o.day;
  if (!world.system<engine::SceneManager>()->loadSceneNow(name)) {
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

int runHeadless(engine::World& world, const Options& o, app::AutoplayDriver* autoplay, app::ReplayPlayer* player) {
  if (!o.frames && !autoplay && !player)
    world.log().info("headless: running until the game quits (Ctrl+C stops it; --frames N stops after N frames)");
  int stepped = 0;
  double totalMs = 0.0, slowestMs = 0.0;
  while ((!o.frames || stepped < *o.frames) && !world.app().quitRequested()) {
    if (player) {
      if (player->finished(stepped)) break;
      player->beforeFrame(world, stepped);
    }
    runScriptedClicks(world, o.clicks, stepped);
    runScriptedBackKey(world, o.backPresses, stepped);
    if (autoplay) {
      autoplay->beforeFrame(world);
      if (reportAutoplay(world, *autoplay)) return autoplay->exitCode();
    }
    const auto began = std::chrono::steady_clock::now();
    world.step(kHeadlessFrameTime);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    totalMs += ms;
    slowestMs = std::max(slowestMs, ms);
    ++stepped;
  }
  world.log().info("stepped " + std::to_string(stepped) + " frames");
  if (o.stats)
    std::printf("stats: %d frames headless (nothing drawn), average frame CPU %.2f ms, slowest %.2f ms\n", stepped,
                stepped ? totalMs / stepped : 0.0, slowestMs);
  return 0;
}

#if CITYDAYS_HAVE_DESKTOP
// The game in a window. Returns nullopt when no window can be had, so the caller runs headless.
std::optional<int> runWindowed(engine::World& world, const Options& o, app::AutoplayDriver* autoplay,
                               app::ReplayPlayer* player) {
  desktop::WindowOptions w;
  parseSize(o.size, w.width, w.height);
  w.fullscreen = o.fullscreen;
  w.frames = o.frames.value_or(0);
  w.screenshot = o.screenshot.value_or("");
  w.stats = o.stats;
  // A recorded run must step the frames its replay will step; a replay shows the recorded
  // input only, at the pace it was played.
  w.fixedStep = o.record.has_value() || player != nullptr;
  w.readInput = player == nullptr;
  bool reported = false;
  w.beforeFrame = [&o, autoplay, player, &reported](engine::World& world, int frame) {
    if (player) {
      player->beforeFrame(world, frame);
      if (player->finished(frame + 1)) world.app().quit();
    }
    runScriptedClicks(world, o.clicks, frame);
    runScriptedBackKey(world, o.backPresses, frame);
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
  if (report.result == desktop::RunResult::Failed) return 1;  // the runner has said why
  if (autoplay) return reported ? autoplay->exitCode() : 1;
  return 0;
}
#endif

// Reads and checks a replay file: an error line and nullopt for a damaged one or one that
// another build recorded (it would play a different day, silently).
std::optional<app::Replay> loadReplay(const Options& o, const std::string& identity) {
  std::ifstream in(*o.replay, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::fprintf(stderr, "citydays: --replay: cannot read %s\n", o.replay->string().c_str());
    return std::nullopt;
  }
  app::ReplayParse parsed = app::parseReplay(text);
  if (!parsed.replay) {
    std::fprintf(stderr, "citydays: --replay %s: %s\n", o.replay->string().c_str(), parsed.error.c_str());
    return std::nullopt;
  }
  if (parsed.replay->build != identity) {
    std::fprintf(stderr,
                 "citydays: --replay %s: recorded by another build or other assets (build %s, this is %s); "
                 "it would not play the same run\n",
                 o.replay->string().c_str(), parsed.replay->build.c_str(), identity.c_str());
    return std::nullopt;
  }
  return std::move(parsed.replay);
}

// What a replay cannot be given on top: the file decides the run.
std::string replayConflict(const Options& o) {
  if (o.day) return "--day";
  if (o.scene) return "--scene";
  if (o.autoplay) return "--autoplay";
  if (o.record) return "--record";
  if (!o.clicks.empty()) return "--click";
  if (!o.backPresses.empty()) return "--back";
  if (o.hostScript) return "--host-script";
  if (o.nativeAds) return "--native-ads";
  if (o.frames) return "--frames";
  return {};
}

bool writeRecording(const std::filesystem::path& file, const app::Replay& replay, engine::Log& log) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << app::writeReplay(replay);
  out.close();
  if (!out) {
    log.error("--record: cannot write " + file.string());
    return false;
  }
  log.info("recorded " + std::to_string(replay.frames) + " frames to " + file.string());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"citydays: ten days on the streets of a busy city"};
  Options options;
  addOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return kExitUsage;
  }

  if (options.screenshot && !options.frames) {
    std::fprintf(stderr, "citydays: --screenshot needs --frames N (the frame to write)\n");
    return 2;
  }
  if (options.screenshot && options.headless) {
    std::fprintf(stderr, "citydays: --screenshot needs a window, and --headless has none\n");
    return 2;
  }
  if (options.screenshot) {
    if (const std::string why = unwritableReason(*options.screenshot); !why.empty()) {
      std::fprintf(stderr, "citydays: --screenshot: cannot write %s: %s\n", options.screenshot->c_str(), why.c_str());
      return 2;
    }
  }
  if (options.autoplay && !options.day && !options.fromStart) {
    std::fprintf(stderr, "citydays: --autoplay needs --day D (the day to play) or --from-start\n");
    return 2;
  }
  if (options.fromStart && !options.autoplay) {
    std::fprintf(stderr, "citydays: --from-start goes with --autoplay\n");
    return 2;
  }
  if (options.replay) {
    if (const std::string extra = replayConflict(options); !extra.empty()) {
      std::fprintf(stderr, "citydays: --replay plays the run its file holds; %s cannot be added to it\n", extra.c_str());
      return 2;
    }
  }
  std::string identity;
  if (options.record || options.replay) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = argv[0];
    std::string error;
    identity = app::buildIdentity(exe, options.assets, error);
    if (identity.empty()) {
      std::fprintf(stderr, "citydays: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<app::Replay> recorded;
  if (options.replay) {
    recorded = loadReplay(options, identity);
    if (!recorded) return 2;
    options.scene = recorded->scene;
    if (recorded->day > 0) options.day = recorded->day;
  }
  if (options.record) {
    // Said now rather than after the whole run was played.
    std::ofstream probe(*options.record, std::ios::binary | std::ios::app);
    if (!probe) {
      std::fprintf(stderr, "citydays: --record: cannot write %s\n", options.record->string().c_str());
      return 2;
    }
  }
  std::unique_ptr<app::AutoplayDriver> driverOwner;
  if (options.autoplay && options.fromStart) driverOwner = std::make_unique<app::FromStartAutoplay>();
  else if (options.autoplay) driverOwner = std::make_unique<app::Autoplay>(*options.day);
  app::AutoplayDriver* driver = driverOwner.get();
  auto world = makeWorld(options);
  const std::string scene = startScene(*world, options);
  if (scene.empty()) return 2;
  std::optional<app::ReplayPlayer> player;
  if (recorded) {
    player.emplace(*world, *recorded);
    world->log().info("replaying " + std::to_string(recorded->frames) + " frames from " + options.replay->string() +
                      "; progress stays in memory");
  }
  app::ReplayRecorder* recorder = nullptr;
  if (options.record) {
    app::Replay start;
    start.build = identity;
    start.scene = scene;
    start.day = options.day.value_or(0);
    recorder = &world->addSystem<app::ReplayRecorder>(*world, std::move(start));
  }
  if (!loadStartScene(*world, options, scene)) return 2;

  app::ReplayPlayer* replaying = player ? &*player : nullptr;
  int status = 0;
  bool ran = false;
#if CITYDAYS_HAVE_DESKTOP
  if (!options.headless) {
    if (auto windowed = runWindowed(*world, options, driver, replaying)) {
      status = *windowed;
      ran = true;
    }
  }
#endif
  if (!ran) {
    if (options.screenshot) world->log().error("--screenshot needs a window; running headless, nothing is written");
    status = runHeadless(*world, options, driver, replaying);
    if (options.screenshot) status = 1;
  }
  if (recorder && !writeRecording(*options.record, recorder->replay(), world->log())) status = 1;
  if (player) {
    if (const std::string results = app::shownResults(*world); !results.empty()) std::printf("%s\n", results.c_str());
  }
  if (recorder || player) std::printf("%s\n", app::prefsLine(world->prefs()).c_str());
  return status;
}
