#include "app/FrameLoops.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "app/AutoplayDriver.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/Replay.h"
#include "app/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#if CITYDAYS_HAVE_DESKTOP
#include "desktop/WindowRunner.h"
#endif

namespace app {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Prints the autoplay's outcome once it has one; true when the run should end.
bool reportAutoplay(engine::World& world, const AutoplayDriver& autoplay) {
  if (!autoplay.finished()) return false;
  if (autoplay.exitCode() == kExitOk) {
    std::printf("%s\n", autoplay.message().c_str());
    std::fflush(stdout);
  } else {
    world.log().error(autoplay.message());
  }
  return true;
}

}  // namespace

int runHeadless(engine::World& world, const Options& o, RunDrivers drivers) {
  AutoplayDriver* autoplay = drivers.autoplay;
  ReplayPlayer* player = drivers.player;
  // No window, but the screen the run is laid out for: a portrait run frames its camera and
  // places its HUD as the window would (the gallery finds its moments this way).
  int width = 0, height = 0;
  if (!player && parseSize(o.size, width, height)) world.app().setScreenSize({width, height});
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
    runScriptedNotices(world, o, stepped);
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
  return kExitOk;
}

#if CITYDAYS_HAVE_DESKTOP
namespace {

// What opening the window needs, and what the rest of the run adds to.
desktop::WindowOptions windowShape(const Options& o) {
  desktop::WindowOptions w;
  parseSize(o.size, w.width, w.height);
  w.fullscreen = o.fullscreen;
  w.frames = o.frames.value_or(0);
  w.gles = o.gles;
  return w;
}

}  // namespace

desktop::OpenedWindow openGameWindow(const Options& o) { return desktop::openWindow(windowShape(o)); }

std::optional<int> runWindowed(engine::World& world, const Options& o, RunDrivers drivers,
                               desktop::OpenedWindow window) {
  AutoplayDriver* autoplay = drivers.autoplay;
  ReplayPlayer* player = drivers.player;
  desktop::WindowOptions w = windowShape(o);
  w.screenshot = o.screenshot.value_or("");
  w.stats = o.stats;
  // A recorded run must step the frames its replay will step; a replay shows the recorded
  // input only, at the pace it was played.
  w.fixedStep = o.record.has_value() || player != nullptr;
  w.readInput = player == nullptr;
  // A run timed by its own flags (a frame count, an autoplay, a recording or a replay) is not
  // paused when another window takes the focus; --background sends the notice to such runs.
  w.focusIsBackground = !o.frames && !autoplay && !w.fixedStep;
  bool reported = false;
  w.beforeFrame = [&o, autoplay, player, &reported](engine::World& world, int frame) {
    if (player) {
      player->beforeFrame(world, frame);
      if (player->finished(frame + 1)) world.app().quit();
    }
    runScriptedClicks(world, o.clicks, frame);
    runScriptedBackKey(world, o.backPresses, frame);
    runScriptedNotices(world, o, frame);
    if (!autoplay || reported) return;
    autoplay->beforeFrame(world);
    if (reportAutoplay(world, *autoplay)) {
      reported = true;
      world.app().quit();
    }
  };
  const desktop::RunReport report = desktop::runWindowed(world, std::move(window), w);
  if (report.result == desktop::RunResult::NoDisplay) {
    world.log().error("no display (" + report.error + "): running headless");
    return std::nullopt;
  }
  if (report.result == desktop::RunResult::Failed) return kExitFailed;  // the runner has said why
  if (autoplay) return reported ? autoplay->exitCode() : kExitFailed;
  return kExitOk;
}
#endif

}  // namespace app
