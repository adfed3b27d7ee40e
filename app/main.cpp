// citydays: the game's executable. A run goes through four steps, each in its own file: the
// command line read into Options (CommandLine), combinations that cannot run refused
// (OptionChecks), what the run needs read and settled (RunPlan), and the run itself (GameRun).
// A new flag adds its field to Options, its option to CommandLine.cpp, any rule to
// OptionChecks.cpp, and what it does where the run uses it.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/GameRun.h"
#include "app/OptionChecks.h"
#include "app/RunPlan.h"

int main(int argc, char** argv) {
  app::Options options;
  if (const auto stop = app::parseCommandLine(argc, argv, options)) return *stop;
  if (const std::string why = app::refusal(options); !why.empty()) {
    std::fprintf(stderr, "citydays: %s\n", why.c_str());
    return app::kExitUsage;
  }
  auto plan = app::planRun(std::move(options), argv[0]);
  if (!plan) return app::kExitUsage;
  return app::runGame(*plan);
}
