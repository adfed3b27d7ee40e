#pragma once
// The executable's exit codes (listed in the README). Every return from main and every driver's
// outcome uses these names.
namespace app {

// The run went as asked (--help too).
constexpr int kExitOk = 0;
// It ran and failed: an autoplay that lost its day, a screenshot or recording not written, a
// window that failed.
constexpr int kExitFailed = 1;
// It could not start: a flag or value the game does not take, flags that do not go together, a
// missing scene or file.
constexpr int kExitUsage = 2;

}  // namespace app
