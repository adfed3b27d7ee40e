#pragma once
// What the command line asked for, as read; CommandLine fills it, OptionChecks refuses the
// combinations that cannot run, RunPlan and GameRun act on it. A new flag adds its field here,
// its option in CommandLine.cpp and, when it excludes others, a rule in OptionChecks.cpp.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::string> scene;            // default: the build list's index 0
  std::optional<int> frames;                   // default: until the game quits
  std::optional<std::filesystem::path> prefs;  // default: CITYDAYS_PREFS_DIR, then the user's data folder
  std::filesystem::path assets;                // scenes, prefabs, sprites and sounds
  // Window flags.
  std::string size = "1280x720";
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  bool stats = false;
  bool gles = false;  // draw through a GLES 3.0 context, as a phone does
  std::optional<std::string> safeArea;  // "L,T,R,B" pixels the UI keeps clear of (a notch)
  std::optional<int> day;              // start the gameplay scene on this day
  std::vector<std::string> clicks;     // "Name@seconds": press that control then, like a player
  std::vector<double> backPresses;     // seconds: press the back key (Escape) then
  std::vector<double> backgroundAt;    // seconds: the device sends the app to the background then
  std::vector<double> foregroundAt;    // seconds: ... and back to the foreground
  std::vector<double> lowMemoryAt;     // seconds: the device asks for memory back
  bool autoplay = false;               // play the --day through a player's inputs
  bool fromStart = false;              // with --autoplay: from build index 0, through the menus
  bool touch = false;                  // with --autoplay: a touch screen's events only, in a window
  std::optional<std::filesystem::path> hostScript;  // timed host messages to replay
  bool nativeAds = false;  // the desktop host answers ad placements with its sample advertisements
  std::optional<std::filesystem::path> record;  // write the run's input here
  std::optional<std::filesystem::path> replay;  // play a recorded run back
};

}  // namespace app
