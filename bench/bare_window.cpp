// The floor the game's window memory is measured against: an SDL window with a GL 3.3 core
// context (the attributes desktop::Window asks for) that only clears and swaps, nothing else
// loaded. bench/window_memory runs it and the game in turn under /usr/bin/time; bench/idle_cpu and
// bench/launch_time weigh the game's idle screens and its start against it.
//
//   bare_window [--size WxH] [--frames N] [--fps F]   (defaults 1280x720, 240 frames, unpaced)
//
// --fps paces the loop to F frames a second, as the game's own loop keeps to 60 where no vsync
// holds it (a virtual display).
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Opens a double-buffered GL window, clears and swaps it for a fixed number of frames, then prints
// one summary line. main() reads the options first and exits with 2 on a bad one, or with 1 if SDL
// or the context fails. parseSize() writes its outputs only on success; its fourth conversion
// catches trailing text, so "640x480" yields three conversions and passes while "640x480p" yields
// four and is refused.
bool parseSize(const char* text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text, "%d%c%d%c", &a, &x, &b, &rest) != 3 || x != 'x' || a <= 0 || b <= 0 || a > 16384 ||
      b > 16384)
    return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 720, frames = 240, fps = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (!parseSize(argv[++i], width, height)) {
        std::fprintf(stderr, "bare_window: --size wants WxH, got '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n <= 0 || n > 1000000) {
        std::fprintf(stderr, "bare_window: --frames wants a positive count, got '%s'\n", argv[i]);
        return 2;
      }
      frames = static_cast<int>(n);
    } else if (arg == "--fps" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n <= 0 || n > 1000) {
        std::fprintf(stderr, "bare_window: --fps wants frames a second from 1 to 1000, got '%s'\n", argv[i]);
        return 2;
      }
      fps = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "bare_window: unknown argument '%s' (use --size WxH, --frames N, --fps F)\n", arg.c_str());
      return 2;
    }
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: SDL video init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: no GL 3.3 core context: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0));
  Clock::time_point next = Clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    if (fps > 0) {
      next += period;
      std::this_thread::sleep_until(next);
    }
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
    if (quit) break;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
  std::printf("bare window %dx%d, %d frames: %s\n", width, height, frames,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
