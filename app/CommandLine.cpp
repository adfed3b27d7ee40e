/*
 * Binds the program's flags to the fields of an Options and turns the outcome of the parse into
 * either an exit code or "go on". parseCommandLine sets the default asset folder, has addOptions
 * register the flags with their checks, then runs the parse. A check gets the raw text and answers
 * with an empty string to accept it or with the message to print. Size and safe area stay text in
 * Options, so parseSize and parseSafeArea serve twice: as checks here, and again where the run
 * needs the numbers. Values are judged one at a time, not in combination.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/ExitCodes.h"
#include "app/ScriptedInput.h"
#include "game/core/LevelConstants.h"

namespace app {

namespace {

// A whole decimal number, all of `text`, within int; nullopt for anything else ("", "3x", "1e3").
std::optional<int> parseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no leading plus, so " 3" and "+3" are refused, while "-3"
  // is read.
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // The error code catches text without a number and values too big for int; the end test catches
  // leftovers, as in "3x", where reading stops at the x.
  if (ec != std::errc{} || p != end) return std::nullopt;
  return value;
}

// "WxH" with W and H whole numbers of any size: a size in the right form, whatever its range.
bool sizeShaped(const std::string& text) {
  // Splitting at the first x is enough: "1280x720x2" leaves "720x2" on the right, which then fails
  // the digit test.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto digits = [](std::string_view s) {
    // One minus sign is allowed so that "-5x720" counts as well formed and is reported as out of
    // range; a lone "-" becomes empty and fails.
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(std::string_view(text).substr(0, x)) && digits(std::string_view(text).substr(x + 1));
}

// A check for a whole-number option: "not a number" and "out of range" said apart, in words.
CLI::Validator wholeNumberIn(int low, int high, const char* what) {
  // The lambda copies the pointer `what`, not its text, so pass a string that outlives the
  // validator, such as a literal.
  return CLI::Validator(
      [=](std::string& v) -> std::string {
        const auto n = parseWhole(v);
        // Needed because parseWhole gives nullopt both for "abc" and for "99999999999". Only the
        // second is all digits, so it gets the range message. A lone "-" has nothing after its
        // sign to object to, hence the separate test.
        const bool digits = !v.empty() && v.find_first_not_of("0123456789", v[0] == '-' ? 1 : 0) == std::string::npos &&
                            v != "-";
        const std::string range = high == std::numeric_limits<int>::max()
                                      ? std::to_string(low) + " or more"
                                      : "from " + std::to_string(low) + " to " + std::to_string(high);
        if (!n && !digits) return "\"" + v + "\" is not a whole number; expected " + what + " " + range;
        // !n must come first: it covers digits that overflow int, where there is no value to
        // compare.
        if (!n || *n < low || *n > high) return v + " is out of range; expected " + what + " " + range;
        return {};
      },
      "");
}

// The options hold references into `o`, so it must stay alive until the parse is done.
void addOptions(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "no window and no sound device; frames step a fixed 1/60 s");
  cli.add_option("--scene", o.scene, "start in this scene of the build list instead of its first (not with --day)");
  cli.add_option("--frames", o.frames, "step this many frames, then exit")
      ->check(wholeNumberIn(0, std::numeric_limits<int>::max(), "a number of frames"));
  cli.add_option("--prefs", o.prefs, "keep the preference database in this folder (also: CITYDAYS_PREFS_DIR)");
  cli.add_option("--assets", o.assets, "read scenes, prefabs, sprites and sounds from this folder")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--size", o.size, "window size in pixels, WxH (default 1280x720); headless runs are laid out for it too")
      ->check([](const std::string& v) {
        // Scratch values: only the verdict counts here.
        int w = 0, h = 0;
        if (parseSize(v, w, h)) return std::string();
        const std::string range = "a width and a height from 1 to " + std::to_string(kMaxWindowSide) + " pixels";
        // Picks the message: "1280" is told the form, "0x720" only the range.
        if (!sizeShaped(v)) return "expected WxH, " + range + ", for example 1280x720, not \"" + v + "\"";
        return v + " is out of range; expected " + range;
      });
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--safe-area", o.safeArea,
                 "keep buttons and texts out of this many pixels at the left, top, right and bottom edges "
                 "(L,T,R,B), as a notch or rounded corners take")
      ->check([](const std::string& v) {
        SafeAreaPixels area;
        return parseSafeArea(v, area) ? std::string()
                                      : "expected L,T,R,B, four whole numbers of pixels from 0 to " +
                                            std::to_string(kMaxWindowSide) + ", for example 0,80,0,40, not \"" + v + "\"";
      });
  cli.add_option("--screenshot", o.screenshot, "write the last of --frames frames (or the last drawn, when the run ends sooner) to this PNG file, then exit");
  // The upper bound follows kDays, but the "1-10" in the help is plain text and has to be changed
  // along with it.
  cli.add_option("--day", o.day, "start the GamePlay scene on this day (1-10)")
      ->check(wholeNumberIn(1, game::LevelConstants::kDays, "a day"));
  cli.add_option("--click", o.clicks, "click the active object of this name at a time of the run, Name@seconds (repeatable)")
      ->check([](const std::string& v) {
        return parseClick(v) ? std::string() : "expected Name@seconds, for example OkButton@4.5, not \"" + v + "\"";
      });
  cli.add_option("--back", o.backPresses, "press the back key (Escape) at this time of the run, in seconds (repeatable)")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--background", o.backgroundAt,
                 "send the app to the background (as a call or the home button does) at this time of the run, in "
                 "seconds (repeatable)")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--foreground", o.foregroundAt,
                 "bring the app back to the foreground at this time of the run, in seconds (repeatable)")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--low-memory", o.lowMemoryAt,
                 "tell the app memory is low at this time of the run, in seconds (repeatable)")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_flag("--autoplay", o.autoplay, "play the --day by itself through a player's inputs, print its results, exit");
  cli.add_flag("--from-start", o.fromStart,
               "with --autoplay: start at build index 0 and play through consent, splash, menu and day selection, "
               "three days in a row, back to the menu");
  cli.add_flag("--touch", o.touch,
               "with --autoplay: play through a touch screen's events only (a finger on the stick, taps on the "
               "buttons), in a window, as a phone without keys would");
  cli.add_flag("--stats", o.stats, "print draw calls, triangles and the frame's CPU time");
  cli.add_flag("--gles", o.gles, "draw through a GLES 3.0 context, as a phone does, instead of desktop OpenGL 3.3");
  cli.add_option("--host-script", o.hostScript,
                 "replay timed host messages from this file (lines: <seconds> <object> <method> <argument>)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--native-ads", o.nativeAds,
               "the desktop host answers advertisement placements with sample native ads (pictures served on 127.0.0.1)");
  cli.add_option("--record", o.record, "write what the run reads (keys, pointer, axes, host messages) to this replay file");
  cli.add_option("--replay", o.replay, "play a recorded run back from this file, headless or in a window")
      ->check(CLI::ExistingFile);
}

}  // namespace

// Sides are stored as they are read, so after false `area` may be half filled: "10,20,x,5" leaves
// left 10 and top 20. Use it only on true.
bool parseSafeArea(const std::string& text, SafeAreaPixels& area) {
  int* sides[] = {&area.left, &area.top, &area.right, &area.bottom};
  std::string_view rest(text);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto comma = rest.find(',');
    // A comma must follow each of the first three numbers and not the fourth: "1,2,3" fails at the
    // third, "1,2,3,4,5" at the fourth.
    if ((comma == std::string_view::npos) != (i == 3)) return false;
    const auto n = parseWhole(rest.substr(0, comma));
    if (!n || *n < 0 || *n > kMaxWindowSide) return false;
    *sides[i] = *n;
    if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
  }
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto w = parseWhole(std::string_view(text).substr(0, x));
  // With nothing after the x, as in "1280x", this substring is empty and parseWhole refuses it.
  const auto h = parseWhole(std::string_view(text).substr(x + 1));
  if (!w || !h) return false;
  // Stored before the range test: "0x720" returns false yet leaves 0 and 720 behind, whereas
  // malformed text leaves both arguments untouched.
  width = *w;
  height = *h;
  return width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{"citydays: ten days on the streets of a busy city"};
  // Set before the parse so that --assets can replace it; the folder check runs on a given value,
  // not on this default.
  options.assets = CITYDAYS_ASSET_DIR;
  addOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp is itself a ParseError, so its handler has to stand first, or --help would end
    // with kExitUsage. exit prints the help and returns 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; the library's own code for the error is dropped in favour
    // of kExitUsage.
    cli.exit(e);
    return kExitUsage;
  }
  return std::nullopt;
}

}  // namespace app
