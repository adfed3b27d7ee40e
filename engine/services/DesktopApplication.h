#pragma once
// The application service of a desktop run: URLs open in the user's browser through xdg-open.
#include <map>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "engine/services/Application.h"
#include "engine/services/Log.h"

namespace engine {

class DesktopApplication : public Application {
 public:
  // `log` must outlive the service.
  explicit DesktopApplication(Log& log) : log_(log) {}
  ~DesktopApplication() override;
  DesktopApplication(const DesktopApplication&) = delete;
  DesktopApplication& operator=(const DesktopApplication&) = delete;

  void quit() override;

  // True when `url` would be handed to xdg-open.
  static bool acceptableUrl(std::string_view url);

  // Waits for every xdg-open started so far and writes an error line for each that failed.
  // Launches that ended are also collected at each openUrl, so none lingers as a zombie.
  void waitForLaunches();
  std::size_t launchesRunning() const { return running_.size(); }

 protected:
  // Starts `xdg-open <url>` (found on PATH) without waiting for it. The URL is handed over as a
  // single argument, never through a shell. Refused with an error line: an empty URL, one with
  // control characters, one without a scheme (`name:`), which also keeps xdg-open from reading
  // it as an option.
  void launchUrl(std::string_view url) override;

 private:
  void collect(bool wait);

  Log& log_;
  std::map<pid_t, std::string> running_;
};

}  // namespace engine
