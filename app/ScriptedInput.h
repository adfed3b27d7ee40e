#pragma once
// Inputs given on the command line for a time of the run (--click, --back, and the device's
// --background, --foreground, --low-memory), fed before the frame they fall on, as a player's
// or the device's would be.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct ScriptedClick {
  std::string object;
  int frame = 0;
};

// "Name@seconds" with seconds >= 0; the frame is counted at 60 per second.
std::optional<ScriptedClick> parseClick(const std::string& text);

// Clicks the first active object of each name whose time is `frame`; an error line when none is shown.
void runScriptedClicks(engine::World& world, const std::vector<std::string>& clicks, int frame);

// The back key (Escape, the phone's back button) goes down at each given time and up a frame later.
void runScriptedBackKey(engine::World& world, const std::vector<double>& presses, int frame);

struct Options;

// Sends the device's notices whose time is `frame`: background, then foreground, then low memory.
void runScriptedNotices(engine::World& world, const Options& o, int frame);

}  // namespace app
