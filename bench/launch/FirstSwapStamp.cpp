// Preloaded into a program (LD_PRELOAD) by bench/launch_time: the first time the program presents
// a frame (SDL_GL_SwapWindow), the wall clock in nanoseconds since the epoch is written to the
// file named by FIRST_SWAP_STAMP. The same stamp for the game and for the bare window, so their
// launches are measured to the same event without either being changed for it.
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

extern "C" {

struct SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static std::atomic<bool> stamped{false};
  if (next) next(window);
  if (stamped.exchange(true)) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (const char* path = std::getenv("FIRST_SWAP_STAMP")) {
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(f);
    }
  }
}

}  // extern "C"
