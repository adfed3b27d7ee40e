/*
 * Opens an SDL window by trying one GL context profile after another, and keeps the first that
 * works. A Window comes only from open, which fills an Impl step by step and hands it over once
 * its context is current, so the other methods use the handles without checking them. When open
 * fails, Impl's destructor undoes whatever had been set up and the reason goes back as text.
 */
#include "desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/ConsoleQuiet.h"

namespace desktop {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The context goes before its window, and both before the video subsystem they live in. Either
  // handle may be null, as when no profile gave a context.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
  skipUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video init failed: ") + SDL_GetError();
    return nullptr;
  }
  // Made only after the init above has succeeded, because its destructor quits the subsystem. From
  // here on an early return cleans up by itself.
  auto impl = std::make_unique<Impl>();
  const bool offscreen = SDL_GetCurrentVideoDriver() && std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
  // SDL falls back to its offscreen driver when no display can be reached; a window nobody can
  // see is only wanted when asked for by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (offscreen && !(asked && std::string(asked) == "offscreen")) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset. With DISPLAY=:0 alone the message starts "DISPLAY=:0
    // cannot be reached".
    std::string tried;
    if (display && *display) tried += std::string("DISPLAY=") + display;
    if (wayland && *wayland) tried += std::string(tried.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    error = (tried.empty() ? std::string("neither DISPLAY nor WAYLAND_DISPLAY is set") : tried + " cannot be reached") +
            "; SDL has only its offscreen driver";
    return nullptr;
  }

  // Desktop GL 3.3 core first; GLES 3.0 (same shaders with another header) where only EGL
  // with GLES is offered, or when asked for.
  std::vector<int> profiles{SDL_GL_CONTEXT_PROFILE_CORE, SDL_GL_CONTEXT_PROFILE_ES};
  if (config.gles) profiles = {SDL_GL_CONTEXT_PROFILE_ES};
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!offscreen) flags |= SDL_WINDOW_SHOWN;
  bool gles = false;
  for (int profile : profiles) {
    // SDL keeps these attributes globally and reads them when a window is created, so each try
    // starts from the defaults and sets them before its window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile == SDL_GL_CONTEXT_PROFILE_ES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    if (config.debugContext) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
    impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.width, config.height, flags);
    if (!impl->window) {
      // A later failure overwrites this text, so the caller sees the reason of the last profile
      // tried.
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) {
      gles = profile == SDL_GL_CONTEXT_PROFILE_ES;
      break;
    }
    error = std::string(profile == SDL_GL_CONTEXT_PROFILE_ES ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
            SDL_GetError();
    SDL_DestroyWindow(impl->window);
    // Cleared so that Impl's destructor does not destroy the same window again when this was the
    // last profile.
    impl->window = nullptr;
  }
  if (!impl->context) return nullptr;
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The swap interval applies to the current context, so the context has to be made current first.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  // A failed core attempt leaves its message here even though GLES then worked.
  error.clear();
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<Window> w(new Window(std::move(impl)));
  w->gles_ = gles;
  return w;
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::finish() { glFinish(); }

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

std::string Window::glRenderer() const {
  // glGetString answers for the current context and returns null on an error, which shows as "?".
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

unsigned int Window::windowId() const { return SDL_GetWindowID(impl_->window); }

}  // namespace desktop
