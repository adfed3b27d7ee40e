#pragma once
// What a run will do, settled before its world is made: the options (with what a replay file
// decides filled in), the build's identity for a recording or a replay, the recorded run, and
// the driver of a self-playing run.
#include <memory>
#include <optional>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/Options.h"
#include "app/PlayerHands.h"
#include "app/ReplayFile.h"

namespace app {

struct RunPlan {
  Options options;
  std::string identity;            // of this executable and its assets; set when recording or replaying
  std::optional<Replay> recorded;  // the run --replay plays
  std::unique_ptr<PlayerHands> hands;  // how the driver reaches the game; null for pointer events
  std::unique_ptr<AutoplayDriver> driver;
};

// Reads what the run needs from disk (the replay file, the executable for its identity) and
// probes what it will write; nullopt after saying on standard error why the run cannot start.
std::optional<RunPlan> planRun(Options options, const char* argv0);

}  // namespace app
