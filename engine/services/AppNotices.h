#pragma once
// Hands a notice of the device (engine::AppNotice) to a world. What the engine does with each:
//   Background: the world's listeners hear it first (a day pauses), then the preference store is
//               made durable, so a process killed in the background loses nothing, and sound stops.
//   Foreground: sound returns, then the listeners hear it.
//   LowMemory:  the listeners drop what they can make again, then the asset store forgets the
//               loaded assets nobody holds (decoded pictures, clips).
// A Background while in the background, or a Foreground while seen, changes nothing.
#include "engine/services/Application.h"

namespace engine {

class World;

// True when the notice was taken.
bool sendAppNotice(World& world, AppNotice notice);

// "background", "foreground", "low-memory": for log lines.
const char* appNoticeName(AppNotice notice);

}  // namespace engine
