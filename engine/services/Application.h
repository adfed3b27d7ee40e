#pragma once
// Device services: quitting, opening a URL, the screen size in pixels.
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
  virtual void openUrl(std::string_view url) = 0;
  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

 private:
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
