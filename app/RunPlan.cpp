/*
 * Turns the parsed options into a RunPlan, in an order the steps depend on: the identity comes
 * first because a replay is checked against it, and the replay's scene and day go into the options
 * before a driver is built from them. Each failure prints its message where it is found and comes
 * back as an empty value, so the callers only pass it on.
 */
#include "app/RunPlan.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/Autoplay.h"
#include "app/FromStartAutoplay.h"
#include "app/Replay.h"
#if CITYDAYS_HAVE_DESKTOP
#include "app/TouchHands.h"
#endif

namespace app {

namespace {

// Reads and checks a replay file: an error line and nullopt for a damaged one or one that
// another build recorded (it would play a different day, silently).
std::optional<Replay> loadReplay(const std::filesystem::path& file, const std::string& identity) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stream-buffer iterators leave the stream's own flags alone, so this catches a file that did
  // not open; an empty file goes on to parseReplay.
  if (!in && !in.eof()) {
    std::fprintf(stderr, "citydays: --replay: cannot read %s\n", file.string().c_str());
    return std::nullopt;
  }
  ReplayParse parsed = parseReplay(text);
  if (!parsed.replay) {
    std::fprintf(stderr, "citydays: --replay %s: %s\n", file.string().c_str(), parsed.error.c_str());
    return std::nullopt;
  }
  if (parsed.replay->build != identity) {
    std::fprintf(stderr,
                 "citydays: --replay %s: recorded by another build or other assets (build %s, this is %s); "
                 "it would not play the same run\n",
                 file.string().c_str(), parsed.replay->build.c_str(), identity.c_str());
    return std::nullopt;
  }
  return std::move(parsed.replay);
}

std::string identityOf(const Options& o, const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = argv0;
  std::string error;
  std::string identity = buildIdentity(exe, o.assets, error);
  if (identity.empty()) std::fprintf(stderr, "citydays: %s\n", error.c_str());
  return identity;
}

}  // namespace

std::optional<RunPlan> planRun(Options options, const char* argv0) {
  RunPlan plan;
  if (options.record || options.replay) {
    plan.identity = identityOf(options, argv0);
    if (plan.identity.empty()) return std::nullopt;
  }
  if (options.replay) {
    plan.recorded = loadReplay(*options.replay, plan.identity);
    if (!plan.recorded) return std::nullopt;
    options.scene = plan.recorded->scene;
    // A recorded day of 0 or less leaves the command line's day as it was.
    if (plan.recorded->day > 0) options.day = plan.recorded->day;
  }
  // Append mode creates a missing file but keeps what an existing one holds, so the probe alone
  // destroys no earlier recording.
  if (options.record) {
    // Said now rather than after the whole run was played.
    std::ofstream probe(*options.record, std::ios::binary | std::ios::app);
    if (!probe) {
      std::fprintf(stderr, "citydays: --record: cannot write %s\n", options.record->string().c_str());
      return std::nullopt;
    }
  }
  if (options.touch) {
#if CITYDAYS_HAVE_DESKTOP
    plan.hands = std::make_unique<TouchHands>();
#else
    std::fprintf(stderr, "citydays: --touch needs a window, and this build has no desktop backend\n");
    return std::nullopt;
#endif
  }
  // The driver gets a bare pointer to what plan.hands owns, null without --touch. Moving the plan
  // leaves that object where it is, and RunPlan declares hands before driver, so the driver is
  // destroyed first. Without fromStart, options.day must hold a value by now.
  if (options.autoplay && options.fromStart)
    plan.driver = std::make_unique<FromStartAutoplay>(3, plan.hands.get());
  else if (options.autoplay)
    plan.driver = std::make_unique<Autoplay>(*options.day, plan.hands.get());
  plan.options = std::move(options);
  return plan;
}

}  // namespace app
