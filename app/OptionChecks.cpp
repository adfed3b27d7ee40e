/*
 * Checks a parsed option set against a fixed sequence of rules and returns the text of the first
 * one broken, so a run reports one problem at a time and the order of the tests decides which.
 * Nearly all the rules look only at the options themselves; the screenshot rule also asks the file
 * system, and the replay rule asks a helper for the first flag that clashes.
 */
#include "app/OptionChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/CommandLine.h"

namespace app {

namespace {

// Why a picture cannot be written to `file`, or empty when it can (checked before the first
// frame, so a long run does not end in nothing).
std::string unwritableReason(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "it is a folder";
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  // Opening it says what the file system says (permissions, a read-only mount, a full disk).
  const bool existed = std::filesystem::exists(file, ec);
  // Cleared so that the value read after a failed open belongs to this open and not to some
  // earlier call.
  errno = 0;
  // Append mode creates a missing file but keeps the bytes of an existing one; opening with "wb"
  // would empty an old picture before the run had drawn anything.
  if (FILE* probe = std::fopen(file.c_str(), "ab")) {
    std::fclose(probe);
    if (!existed) std::filesystem::remove(file, ec);
    return {};
  }
  return errno ? std::strerror(errno) : "it cannot be opened for writing";
}

// What a replay cannot be given on top: the file decides the run.
std::string replayConflict(const Options& o) {
  // Only the first flag found is named: with --day and --click both given, the message speaks of
  // --day.
  if (o.day) return "--day";
  if (o.scene) return "--scene";
  if (o.autoplay) return "--autoplay";
  if (o.record) return "--record";
  if (!o.clicks.empty()) return "--click";
  if (!o.backPresses.empty()) return "--back";
  if (o.safeArea) return "--safe-area";
  if (!o.backgroundAt.empty()) return "--background";
  if (!o.foregroundAt.empty()) return "--foreground";
  if (!o.lowMemoryAt.empty()) return "--low-memory";
  if (o.hostScript) return "--host-script";
  if (o.nativeAds) return "--native-ads";
  if (o.frames) return "--frames";
  return {};
}

}  // namespace

std::string refusal(const Options& o) {
  if (o.screenshot && !o.frames) return "--screenshot needs --frames N (the frame to write)";
  if (o.screenshot && o.headless) return "--screenshot needs a window, and --headless has none";
  // The frame count and window rules come first, so the disk is not probed for a picture that
  // could not be taken anyway.
  if (o.screenshot) {
    if (const std::string why = unwritableReason(*o.screenshot); !why.empty())
      return "--screenshot: cannot write " + *o.screenshot + ": " + why;
  }
  if (o.gles && o.headless) return "--gles picks how a window draws, and --headless has none";
  if (o.scene && o.day)
    return "--scene and --day do not go together: --day starts the GamePlay scene on that day (leave out --scene)";
  if (o.autoplay && !o.day && !o.fromStart) return "--autoplay needs --day D (the day to play) or --from-start";
  if (o.fromStart && !o.autoplay) return "--from-start goes with --autoplay";
  if (o.touch && !o.autoplay) return "--touch goes with --autoplay";
  if (o.touch && o.headless) return "--touch plays through a window's touch events, and --headless has none";
  if (o.record && (!o.backgroundAt.empty() || !o.foregroundAt.empty() || !o.lowMemoryAt.empty()))
    return "--record keeps the player's input, not the device's notices: leave out --background, --foreground "
           "and --low-memory";
  if (o.safeArea) {
    SafeAreaPixels area;
    int width = 0, height = 0;
    // Doubling the margins tests for more than half without fractions. On a 1280 wide screen, left
    // 400 and right 240 give 1280, which passes; right 241 gives 1282, which is refused. Text that
    // either parser rejects is passed over here.
    if (parseSafeArea(*o.safeArea, area) && parseSize(o.size, width, height) &&
        (2 * (area.left + area.right) > width || 2 * (area.top + area.bottom) > height))
      return "--safe-area " + *o.safeArea + " takes more than half of the " + o.size + " screen";
  }
  if (o.record && o.safeArea) return "--record keeps the player's input, not the screen's shape: leave out --safe-area";
  if (o.replay) {
    if (const std::string extra = replayConflict(o); !extra.empty())
      return "--replay plays the run its file holds; " + extra + " cannot be added to it";
  }
  return {};
}

}  // namespace app
