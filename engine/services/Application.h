#pragma once
// Device services: quitting, opening a URL, the screen size in pixels, and the device's notices
// (the app sent to the background and back, memory running low).
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Signal.h"

namespace engine {

// The screen's edges the UI keeps clear of, in pixels: a notch, rounded corners, a system bar.
struct SafeArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

// What the device tells a running app. Sent through sendAppNotice (engine/services/AppNotices.h).
enum class AppNotice {
  Background,  // the app is no longer seen: a call, the home button, a video the host plays
  Foreground,  // seen again
  LowMemory,   // the device asks for memory back
};

class Application {
 public:
  virtual ~Application() = default;
  virtual void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  virtual void openUrl(std::string_view url) = 0;
  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
  // Root canvases are laid out inside the screen less this inset (none by default).
  SafeArea safeArea() const { return safeArea_; }
  void setSafeArea(SafeArea area) { safeArea_ = area; }

  // True from a Background notice until the next Foreground one.
  bool inBackground() const { return inBackground_; }
  void setInBackground(bool background) { inBackground_ = background; }
  // Raised for each notice the app takes (a second Background in a row is not taken).
  Signal<AppNotice>& notices() { return notices_; }

 private:
  SafeArea safeArea_;
  bool inBackground_ = false;
  Signal<AppNotice> notices_;
  bool quitRequested_ = false;
  glm::ivec2 screenSize_{1280, 720};
};

// Records what was asked of it; for tests and headless runs.
class RecordingApplication : public Application {
 public:
  void openUrl(std::string_view url) override { openedUrls.emplace_back(url); }
  std::vector<std::string> openedUrls;
};

}  // namespace engine
