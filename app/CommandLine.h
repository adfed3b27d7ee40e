#pragma once
// Reading the command line into Options: each flag, its help line and the check of its value.
#include <optional>
#include <string>

#include "app/Options.h"

namespace app {

// Fills `options` from the arguments. Returns the exit code when the run ends here: --help
// printed (kExitOk), or a flag or value refused with what was wrong (kExitUsage).
std::optional<int> parseCommandLine(int argc, char** argv, Options& options);

// "WxH" with both sides in 1..kMaxWindowSide; false for anything else.
constexpr int kMaxWindowSide = 16384;
bool parseSize(const std::string& text, int& width, int& height);

// "L,T,R,B": four whole numbers of pixels, each 0..kMaxWindowSide; false for anything else.
struct SafeAreaPixels {
  int left = 0, top = 0, right = 0, bottom = 0;
};
bool parseSafeArea(const std::string& text, SafeAreaPixels& area);

}  // namespace app
