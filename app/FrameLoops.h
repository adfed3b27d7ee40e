#pragma once
// The loops that step a prepared world: headless at a fixed 1/60 s, or in a desktop window.
// Before each frame they feed the scripted inputs, the replay and the autoplay driver.
#include <optional>

#include "app/Options.h"

namespace engine {
class World;
}
namespace desktop {
struct OpenedWindow;
}

namespace app {

class AutoplayDriver;
class ReplayPlayer;

// What drives a run besides its player; either may be null.
struct RunDrivers {
  AutoplayDriver* autoplay = nullptr;
  ReplayPlayer* player = nullptr;
};

// Steps until --frames, the replay's end, the autoplay's outcome or the game quits; the exit code.
int runHeadless(engine::World& world, const Options& o, RunDrivers drivers);

#if CITYDAYS_HAVE_DESKTOP
// The window a windowed run draws in, opened before its world exists (the caller builds the
// world meanwhile; see desktop::OpenedWindow).
desktop::OpenedWindow openGameWindow(const Options& o);

// The game in that window; the exit code, or nullopt when there is no window (said), so the
// caller runs headless.
std::optional<int> runWindowed(engine::World& world, const Options& o, RunDrivers drivers,
                               desktop::OpenedWindow window);
#endif

}  // namespace app
