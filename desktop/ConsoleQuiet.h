#pragma once
// Keeps system libraries from writing to the console what the game already says in a line of
// its own (the audio it got, the display it could not reach).
namespace desktop {

// alsa-lib writes a line for every card and configuration step it cannot find before SDL reports
// the one failure; the game then says once that it plays silently. Call before SDL opens audio.
void quietAlsa();

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached, and libwayland says so on the
// console when SDL tries one; SDL is then offered its other video drivers only. Call before SDL
// starts its video subsystem. A driver named in SDL_VIDEODRIVER is left to SDL.
void skipUnreachableWayland();

}  // namespace desktop
