#pragma once
// Device services: quitting, opening a URL, the screen size in pixels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  virtual void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Opens a web or store page: the watcher hears of it first (a desktop stand-in for the phone's
  // host shows which page a phone would open), then the platform opens it.
  void openUrl(std::string_view url) {
    if (urlWatcher_) urlWatcher_(url);
    launchUrl(url);
  }
  // One watcher at a time; an empty function removes it.
  void setUrlWatcher(std::function<void(std::string_view)> watcher) { urlWatcher_ = std::move(watcher); }
  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

 protected:
  virtual void launchUrl(std::string_view url) = 0;

 private:
  std::function<void(std::string_view)> urlWatcher_;
  bool quitRequested_ = false;
  glm::ivec2 screenSize_{1280, 720};
};

// Records what was asked of it; for tests and headless runs.
class RecordingApplication : public Application {
 public:
  std::vector<std::string> openedUrls;

 protected:
  void launchUrl(std::string_view url) override { openedUrls.emplace_back(url); }
};

}  // namespace engine
