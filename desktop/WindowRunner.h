#pragma once
// Runs a world in a desktop window: SDL events to the engine's input, a frame step, the scene
// and its canvases drawn, the sound device opened for the audio system.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/FontLibrary.h"
#include "desktop/RenderStats.h"

namespace engine {
class World;
}

namespace desktop {

class Window;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "citydays";
  // Frames to draw before returning; 0 runs until the window closes or the game quits.
  // With a frame count every frame steps 1/60 s, so runs repeat exactly.
  int frames = 0;
  // Written from the last frame (needs `frames`), or from the last one drawn when the run ends
  // sooner.
  std::string screenshot;
  // Every frame steps 1/60 s even without a frame count (recording a run, which must repeat);
  // the loop is still paced to real time.
  bool fixedStep = false;
  // False while a recorded run plays back: the player's keys, mouse and fingers are not read
  // (closing the window still ends the run).
  bool readInput = true;
  // Prints draw calls, triangles and the frame's CPU time.
  bool stats = false;
  bool debugContext = false;
  bool vsync = true;
  // Opens the sound device for the world's audio system, when it has one.
  bool audio = true;
  // Draws and presents every frame whole. By default a frame that changes nothing on screen is
  // neither drawn nor presented, and one in which only the canvases change draws them over the
  // scene's kept picture (see RedrawPolicy); tests compare the two.
  bool redrawAll = false;
  // Forces the GLES 3.0 context a phone has instead of desktop GL 3.3.
  bool gles = false;
  // The window losing the focus or minimised sends the app to the background, and getting it
  // back to the foreground: for a player's runs. Off by default, so that a test's window on a
  // shared display is not paused by another window taking the focus. A phone's own notices
  // (entering the background, low memory) are sent always.
  bool focusIsBackground = false;
  // Called before each frame's step with the frame's number; tests feed events here.
  std::function<void(engine::World&, int frame)> beforeFrame;
};

enum class RunResult {
  Finished,   // ran its frames, or was closed / quit
  NoDisplay,  // no window could be opened; the caller may run headless instead
  Failed,     // opened, but the renderer or the screenshot failed
};

struct RunReport {
  RunResult result = RunResult::Finished;
  std::string error;         // what failed, for NoDisplay and Failed
  std::string videoDriver;   // SDL's driver that opened the window
  bool gles = false;         // the context is GLES (asked for, or all the display offered)
  int frames = 0;
  int framesPresented = 0;   // of `frames`, those drawn and shown (the others changed nothing)
  int scenesDrawn = 0;       // frames in which the scene itself was drawn
  RenderStats lastFrame;     // of the last frame drawn
  double averageFrameMs = 0; // CPU time of step + draw, averaged over the frames
  std::size_t glErrors = 0;
};

// A window opened ahead of the world it will show. Opening it (the display's connection, the GL
// driver) is most of a launch and needs no world, so a caller builds its world on another thread
// meanwhile, and may find the font there too (findCjkFont): see app/GameRun.
struct OpenedWindow {
  std::unique_ptr<Window> window;  // null when none could be had; `error` says why
  std::string error;
  std::optional<FontFile> font;  // none: found when the run starts
  OpenedWindow();
  OpenedWindow(OpenedWindow&&) noexcept;
  OpenedWindow& operator=(OpenedWindow&&) noexcept;
  ~OpenedWindow();
};

// Opens the window and its GL context as `options` ask (size, fullscreen, GLES, debug context,
// vsync), on the thread that will run its frames.
OpenedWindow openWindow(const WindowOptions& options);

// Runs `world` in the opened window, or reports NoDisplay when there is none.
RunReport runWindowed(engine::World& world, OpenedWindow opened, const WindowOptions& options);

// Both steps.
RunReport runWindowed(engine::World& world, const WindowOptions& options);

}  // namespace desktop
