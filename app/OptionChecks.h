#pragma once
// Flags that parse one by one but cannot run together (or need a partner), refused before
// anything loads.
#include <string>

#include "app/Options.h"

namespace app {

// The line saying what does not go together, or empty when the options can run.
std::string refusal(const Options& options);

}  // namespace app
