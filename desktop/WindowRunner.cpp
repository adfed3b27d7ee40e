/*
 * Opens a window and drives the frame loop of a world in it. Each pass takes in events, steps the
 * world, prepares the canvases and the scene, and lets the redraw policy decide from their
 * signatures how much to draw; then it draws, takes any screenshot and swaps. The scene and the
 * canvases share one texture cache, and the backdrop keeps the scene's picture for passes that
 * redraw only the canvases. The window is declared before all of these, so its GL context outlives
 * them.
 */
#include "desktop/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include <SDL.h>

#include "desktop/Backdrop.h"
#include "desktop/FontLibrary.h"
#include "desktop/GlDebug.h"
#include "desktop/InputTranslator.h"
#include "desktop/MixerAudioBackend.h"
#include "desktop/RedrawPolicy.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/TextureCache.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/AppNotices.h"

namespace desktop {

namespace {

// The device's notices among SDL's events: a phone's always, the desktop window's focus and
// minimising when the run asks for them.
void forwardAppNotice(engine::World& world, const SDL_Event& e, bool focusIsBackground) {
  // Only window events get past this switch, since e.window is meaningful for no other type.
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      engine::sendAppNotice(world, engine::AppNotice::Background);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      engine::sendAppNotice(world, engine::AppNotice::Foreground);
      return;
    case SDL_APP_LOWMEMORY:
      engine::sendAppNotice(world, engine::AppNotice::LowMemory);
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  if (!focusIsBackground) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      engine::sendAppNotice(world, engine::AppNotice::Background);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      engine::sendAppNotice(world, engine::AppNotice::Foreground);
      break;
    default:
      break;
  }
}

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot bend a measurement.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void printStats(const RenderStats& s, double frameMs, int frames) {
  std::printf("stats: frame %d, draw calls %zu, triangles %zu, cameras %zu, meshes %zu, frame CPU %.2f ms (draw %.2f ms)\n",
              frames, s.drawCalls, s.triangles, s.cameras, s.meshes, frameMs, s.cpuMs);
  // Output to a pipe or file is buffered, so without the flush the lines would arrive late.
  std::fflush(stdout);
}

}  // namespace

// These are defaulted here because the header only forward-declares Window, and destroying a
// unique_ptr needs the complete type.
OpenedWindow::OpenedWindow() = default;
OpenedWindow::OpenedWindow(OpenedWindow&&) noexcept = default;
OpenedWindow& OpenedWindow::operator=(OpenedWindow&&) noexcept = default;
OpenedWindow::~OpenedWindow() = default;

OpenedWindow openWindow(const WindowOptions& options) {
  WindowConfig config;
  config.title = options.title;
  config.width = options.width;
  config.height = options.height;
  config.fullscreen = options.fullscreen;
  config.debugContext = options.debugContext;
  // A run with a frame count does not wait for the display. The loop skips its own pacing for such
  // a run too, so it goes as fast as it can.
  config.vsync = options.vsync && options.frames == 0;
  config.gles = options.gles;
  OpenedWindow opened;
  opened.window = Window::open(config, opened.error);
  return opened;
}

RunReport runWindowed(engine::World& world, const WindowOptions& options) {
  return runWindowed(world, openWindow(options), options);
}

RunReport runWindowed(engine::World& world, OpenedWindow opened, const WindowOptions& options) {
  RunReport report;
  engine::Log& log = world.log();
  if (!opened.window) {
    report.result = RunResult::NoDisplay;
    report.error = opened.error;
    return report;
  }
  // Declared before everything that uses its context, so it is destroyed last.
  const std::unique_ptr<Window> window = std::move(opened.window);
  report.videoDriver = window->videoDriver();
  report.gles = window->isGles();
  log.info("window: " + report.videoDriver + ", " + window->glRenderer());

  GlDebug debug(log);
  TextureCache textures;
  SceneRenderer scene(window->isGles(), textures);
  if (!scene.error().empty()) {
    report.result = RunResult::Failed;
    report.error = "renderer: " + scene.error();
    log.error(report.error);
    return report;
  }
  // The font is looked up here only when the caller did not bring one with the window.
  FontLibrary fonts(log, opened.font ? std::move(*opened.font) : findCjkFont());
  UiRenderer ui(window->isGles(), textures, fonts, log);
  Backdrop backdrop;
  RedrawPolicy policy;
  policy.setRedrawAll(options.redrawAll);
  // Back from the background, a phone may have taken the surface away with what it showed.
  const engine::ScopedConnection foreground = world.app().notices().connect([&policy](engine::AppNotice notice) {
    if (notice == engine::AppNotice::Foreground) policy.forgetPicture();
  });
  // No real window has this size, so the first frame counts as a change of size.
  glm::ivec2 lastDrawable{0};

  // The audio system plays through the device while the window is open. The device opens once
  // the first frame is shown: that frame plays nothing yet, and opening a device can take longer
  // than drawing it. Sounds started before wait for it.
  engine::AudioSystem* audio = options.audio ? world.system<engine::AudioSystem>() : nullptr;
  MixerAudioBackend* sound = nullptr;
  if (audio) {
    auto mixer = std::make_unique<MixerAudioBackend>(log, MixerAudioBackend::DeviceOpening::OnOpen);
    // The audio system owns the mixer from the next line on; this pointer only borrows it, and is
    // not used after the loop, where the backend is replaced.
    sound = mixer.get();
    audio->setBackend(std::move(mixer));
  }

  InputTranslator input(world.input());
  SDL_Window* sdlWindow = SDL_GetWindowFromID(window->windowId());
  Clock::time_point last = Clock::now();
  double totalMs = 0.0;
  Clock::time_point lastPrint = Clock::now();
  bool quit = false;
  // The flag is tested only here, so a pass in which the quit arrives still steps the world and
  // can write its screenshot.
  for (int frame = 0; !quit; ++frame) {
    const Clock::time_point frameStart = Clock::now();
    glm::ivec2 windowSize{0};
    SDL_GetWindowSize(sdlWindow, &windowSize.x, &windowSize.y);
    const glm::ivec2 drawable = window->drawableSize();
    // The sizes are set before the events are polled, so this frame's events are handled with this
    // frame's sizes. The beforeFrame hook also runs ahead of the polling, so events it pushes are
    // taken in during the same pass.
    input.setSizes(windowSize, drawable);
    if (options.beforeFrame) options.beforeFrame(world, frame);
    SDL_Event e;
    // The window system may have lost what the window showed: the next frame is presented.
    bool damaged = false;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
        damaged = true;
      forwardAppNotice(world, e, options.focusIsBackground);
      if (options.readInput) {
        if (input.handle(e)) quit = true;
      } else if (e.type == SDL_QUIT) {
        quit = true;
      }
    }
    if (options.readInput) input.endEvents();
    world.app().setScreenSize(drawable);

    const double realDelta = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    // Real time is measured from frame start to frame start and capped: after a stall of 2 s the
    // world steps only 0.1 s. Runs with a frame count or a fixed step ignore the clock.
    const float delta = options.frames > 0 || options.fixedStep ? 1.0f / 60.0f : static_cast<float>(std::min(realDelta, 0.1));
    const double gameTimeBefore = world.time().time();
    world.step(delta);
    // Read off the game's own clock rather than assumed equal to delta, and the policy is given
    // both.
    const float gameDelta = static_cast<float>(world.time().time() - gameTimeBefore);

    // Frames count from 0, so with a count of 3 the last is frame 2. Without a count this stays
    // false.
    const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
    // A run that ends before its frame count (an autoplay done, the game quit, the window
    // closed) still leaves its picture: the last frame drawn.
    const bool endsEarly = !lastFrame && (quit || world.app().quitRequested());
    const bool screenshot = (lastFrame || endsEarly) && !options.screenshot.empty();
    // A kept backdrop fits only the size it was taken at. Comparing sizes here catches a change
    // even when no event told of it.
    if (drawable != lastDrawable) {
      policy.forgetBackdrop();
      lastDrawable = drawable;
      damaged = true;
    }
    // Both are prepared on every pass, even one that ends up drawing nothing, because the plan
    // compares their signatures. A screenshot is passed on like damage, so that there is a fresh
    // picture to read back.
    ui.prepare(world, drawable);
    scene.prepare(world, drawable);
    const RedrawPlan plan =
        policy.plan(scene.signature(), ui.signature(), ui.dimsTheScreen(), delta, gameDelta,
                    damaged || screenshot || frame == 0);
    RenderStats stats;
    if (plan.redraw == Redraw::Everything) {
      stats = scene.drawPrepared();
      ++report.scenesDrawn;
      // The backdrop is kept before the canvases are drawn, so it holds the scene alone. If it
      // cannot be kept, the policy is told to redraw everything, so that no later plan relies on a
      // picture that is not there.
      if (plan.keepBackdrop && !backdrop.keep(drawable)) policy.setRedrawAll(true);
    } else if (plan.redraw == Redraw::Canvases) {
      backdrop.show(drawable);
    }
    if (plan.redraw != Redraw::Nothing) {
      const RenderStats overlay = ui.drawPrepared();
      stats.add(overlay);
      stats.cpuMs += overlay.cpuMs;
      ++report.framesPresented;
    }
    debug.check("frame");
    // Taken before the screenshot, the swap and the delay, so waiting for the display does not
    // count as frame time.
    const double frameMs = msSince(frameStart);
    totalMs += frameMs;
    // A pass that draws nothing leaves the figures of the last drawn frame in place instead of
    // zeroing them.
    if (plan.redraw != Redraw::Nothing) report.lastFrame = stats;
    report.frames = frame + 1;

    if (screenshot) {
      // Read before the swap, since the back buffer's contents are undefined after it.
      const Image shot = readFramebuffer(drawable);
      std::string error;
      if (!writePng(shot, options.screenshot, error)) {
        log.error(error);
        // A failed write marks the run as failed, but the pass goes on and the run ends in the
        // usual way.
        report.result = RunResult::Failed;
        report.error = error;
      } else {
        log.info("screenshot: " + options.screenshot +
                 (endsEarly ? " (frame " + std::to_string(frame + 1) + ", where the run ended, before its " +
                                  std::to_string(options.frames) + ")"
                            : ""));
      }
    }
    // Prints about once a second, and on the last frame however short the run was.
    if (options.stats && (lastFrame || msSince(lastPrint) >= 1000.0)) {
      printStats(report.lastFrame, frameMs, frame + 1);
      lastPrint = Clock::now();
    }
    if (plan.redraw != Redraw::Nothing) window->swap();
    if (sound && report.framesPresented > 0) sound->open();
    if (options.frames == 0) {
      // Where vsync does not hold the loop (a virtual display), keep to 60 frames a second
      // rather than spinning a core.
      const double spent = msSince(frameStart);
      // The cast drops the fraction: after 5.2 ms of work 11.47 ms remain, and the delay asked for
      // is 11 ms.
      if (spent < 1000.0 / 60.0) SDL_Delay(static_cast<Uint32>(1000.0 / 60.0 - spent));
    }
    // Sweeps on the 120th frame, the 240th and so on.
    if (frame % 120 == 119) textures.sweep();
    // Checked at the end of the pass, so the final frame has already been drawn and shown.
    if (lastFrame || world.app().quitRequested()) quit = true;
  }
  report.averageFrameMs = report.frames ? totalMs / report.frames : 0.0;
  report.glErrors = debug.errorCount();
  if (options.stats)
    std::printf("stats: %d frames, average frame CPU %.2f ms, GL errors %zu; %d frames presented, the scene drawn in %d\n",
                report.frames, report.averageFrameMs, report.glErrors, report.framesPresented, report.scenesDrawn);
  // Sounds end with the window: the model falls back to its recording backend.
  if (audio) audio->setBackend(std::make_unique<engine::RecordingAudioBackend>());
  return report;
}

}  // namespace desktop
