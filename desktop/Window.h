#pragma once
// An SDL window with an OpenGL 3.3 core context, or GLES 3.0 where only that is offered or it is
// asked for (functions through libepoxy). SDL stays out of this header so the game's files never
// see it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace desktop {

struct WindowConfig {
  std::string title = "citydays";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  // Asks for a debug context; GL messages then reach the log through GlDebug.
  bool debugContext = false;
  bool vsync = true;
  // Only a GLES 3.0 context, as a phone has; otherwise desktop GL 3.3 core first.
  bool gles = false;
};

class Window {
 public:
  // Initialises SDL video and opens the window; nullptr with `error` set when there is no
  // display (or no GL 3.3 or GLES 3.0 context) to be had.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size of the GL framebuffer in pixels (may differ from the window size on high DPI).
  glm::ivec2 drawableSize() const;
  void swap();
  // Waits until the GL has finished every command given so far.
  void finish();
  // The name of SDL's video driver ("x11", "offscreen"...) and of the GL renderer.
  std::string videoDriver() const;
  std::string glRenderer() const;
  bool isGles() const { return gles_; }
  unsigned int windowId() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool gles_ = false;
};

}  // namespace desktop
