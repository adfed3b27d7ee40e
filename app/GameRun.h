#pragma once
// Carrying out a run plan: the world built and installed, the start scene loaded, the frames
// run in a window or headless, and what the run leaves (a recording, the results and store lines).
#include "app/RunPlan.h"

namespace app {

// The run's exit code (see ExitCodes.h).
int runGame(RunPlan& plan);

}  // namespace app
