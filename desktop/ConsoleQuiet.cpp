#include "desktop/ConsoleQuiet.h"

#include <dlfcn.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace desktop {

namespace {

// alsa-lib's handler type, declared here so that the game needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void silent(const char*, int, const char*, int, const char*, ...) {}

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library SDL opens later is this one: its handler is process-wide. The handle is kept
  // for the life of the process, as SDL keeps its own. Without alsa-lib there is nothing to quiet.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  if (auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(&silent);
}

void skipUnreachableWayland() {
  if (set("SDL_VIDEODRIVER") || set("XDG_RUNTIME_DIR")) return;
  // An absolute WAYLAND_DISPLAY names its socket without the runtime folder.
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland == '/') return;
  std::string others;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "wayland") others += (others.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace desktop
