#include "app/GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/FrameLoops.h"
#include "app/Replay.h"
#include "app/ResultsPanel.h"
#if CITYDAYS_HAVE_DESKTOP
#include "app/TouchHands.h"
#include "desktop/WindowRunner.h"
#endif
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "game/core/GameConstants.h"

namespace app {

namespace {

// Whether the run was pointed at a store folder (--prefs DIR or CITYDAYS_PREFS_DIR, an empty
// value naming none), rather than left to the player's own.
bool storeChosen(const Options& o) {
  if (o.prefs && !o.prefs->empty()) return true;
  const char* env = std::getenv("CITYDAYS_PREFS_DIR");
  return env != nullptr && *env != '\0';
}

// Everything a run needs, whatever drives its frames.
std::unique_ptr<engine::World> makeWorld(const Options& o) {
  auto world = std::make_unique<engine::World>();
  world->log().addSink(std::make_shared<engine::ConsoleSink>(engine::ConsoleSink::terminalWantsColours()));
  world->assets().setRoot(o.assets);
  if (SafeAreaPixels a; o.safeArea && parseSafeArea(*o.safeArea, a))
    world->app().setSafeArea({a.left, a.top, a.right, a.bottom});
  if (o.replay) {
    // The replay starts from the store its file holds (ReplayPlayer); the player's is not opened.
    world->setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  } else if (o.autoplay && !storeChosen(o)) {
    // A day the game played by itself is no progress of the player's.
    world->log().info("autoplay: progress is kept in memory for this run and not saved (--prefs DIR keeps it)");
    world->setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  } else {
    world->setPrefs(engine::openUserPreferences(o.prefs, world->log()));
  }
  GameSettings settings;
  if (o.hostScript) settings.hostScript = std::filesystem::absolute(*o.hostScript);
  settings.nativeAds = o.nativeAds;
  installGame(*world, settings);
  return world;
}

// The scene a run starts in: GamePlay for --day, else --scene, else the build list's first.
// Empty, after saying why, when there is no such scene.
std::string startScene(engine::World& world, const Options& o) {
  const engine::BuildList& list = world.system<engine::SceneManager>()->buildList();
  if (list.empty()) {
    const std::filesystem::path file = world.assets().resolve("build.json");
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
      std::fprintf(stderr, "citydays: the build list %s cannot be used (the error above says why)\n", file.string().c_str());
    else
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

bool writeRecording(const std::filesystem::path& file, const Replay& replay, engine::Log& log) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << writeReplay(replay);
  out.close();
  if (!out) {
    log.error("--record: cannot write " + file.string());
    return false;
  }
  log.info("recorded " + std::to_string(replay.frames) + " frames to " + file.string());
  return true;
}

// The world a run starts from, its start scene loaded, with what replays or records it.
struct StartedWorld {
  std::unique_ptr<engine::World> world;
  std::optional<ReplayPlayer> player;
  ReplayRecorder* recorder = nullptr;
};

// Builds the world and loads its start scene; false after saying why.
bool startWorld(const RunPlan& plan, StartedWorld& started) {
  const Options& options = plan.options;
  started.world = makeWorld(options);
  engine::World& world = *started.world;
  const std::string scene = startScene(world, options);
  if (scene.empty()) return false;
  if (plan.recorded) {
    started.player.emplace(world, *plan.recorded);
    world.log().info("replaying " + std::to_string(plan.recorded->frames) + " frames from " +
                     options.replay->string() + "; progress stays in memory");
  }
  if (options.record) {
    Replay start;
    start.build = plan.identity;
    start.scene = scene;
    start.day = options.day.value_or(0);
    started.recorder = &world.addSystem<ReplayRecorder>(world, std::move(start));
  }
  return loadStartScene(world, options, scene);
}

#if CITYDAYS_HAVE_DESKTOP
// The window opened on this thread while a worker builds the world and finds the window's font
// (each slower than opening the window, none of them needing it). Only the worker touches the
// world until get() hands it over. False when the world could not be built (said).
bool openWindowBesideWorld(const RunPlan& plan, StartedWorld& started, desktop::OpenedWindow& window) {
  desktop::FontFile font;
  std::future<bool> built = std::async(std::launch::async, [&plan, &started, &font] {
    if (!startWorld(plan, started)) return false;
    font = desktop::findCjkFont();
    return true;
  });
  window = openGameWindow(plan.options);
  if (!built.get()) return false;
  window.font = std::move(font);
  return true;
}
#endif

}  // namespace

int runGame(RunPlan& plan) {
  const Options& options = plan.options;
  StartedWorld started;
#if CITYDAYS_HAVE_DESKTOP
  desktop::OpenedWindow window;
  if (!options.headless ? !openWindowBesideWorld(plan, started, window) : !startWorld(plan, started))
    return kExitUsage;
#else
  if (!startWorld(plan, started)) return kExitUsage;
#endif
  engine::World* world = started.world.get();
  std::optional<ReplayPlayer>& player = started.player;
  ReplayRecorder* recorder = started.recorder;

  const RunDrivers drivers{plan.driver.get(), player ? &*player : nullptr};
  int status = kExitOk;
  bool ran = false;
#if CITYDAYS_HAVE_DESKTOP
  if (!options.headless) {
    if (auto windowed = runWindowed(*world, options, drivers, std::move(window))) {
      status = *windowed;
      ran = true;
    }
  }
#endif
#if CITYDAYS_HAVE_DESKTOP
  if (options.touch && ran) {
    const auto& touch = static_cast<const TouchHands&>(*plan.hands);
    world->log().info("touch: " + std::to_string(touch.taps()) + (touch.taps() == 1 ? " tap and " : " taps and ") +
                      std::to_string(touch.strokes()) + (touch.strokes() == 1 ? " stroke" : " strokes") +
                      " on the stick, no keys and no mouse");
  }
#endif
  if (!ran && options.touch) {
    // Headless, nothing would read the touches: the run could only end in its time budget.
    world->log().error("--touch: no window, so no touch screen; nothing was played");
    status = kExitFailed;
  } else if (!ran) {
    if (options.screenshot) world->log().error("--screenshot needs a window; running headless, nothing is written");
    status = runHeadless(*world, options, drivers);
    if (options.screenshot) status = kExitFailed;
  }
  if (recorder && !writeRecording(*options.record, recorder->replay(), world->log())) status = kExitFailed;
  if (player) {
    if (const std::string results = shownResults(*world); !results.empty()) std::printf("%s\n", results.c_str());
  }
  if (recorder || player) std::printf("%s\n", prefsLine(world->prefs()).c_str());
  return status;
}

}  // namespace app
