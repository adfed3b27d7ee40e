/*
 * Opens URLs by starting xdg-open as a child process and keeping its pid until the exit status has
 * been gathered. A URL is checked first, then the program is looked up on PATH and spawned, and
 * the pid goes into running_ with the URL for later error lines. Nothing signals that a child has
 * ended: collect polls for it at the next openUrl and at destruction, or blocks when
 * waitForLaunches asks.
 */
#include "engine/services/DesktopApplication.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace engine {

namespace {

bool isSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

// Keeps the URL readable in a log line whatever it holds.
std::string printable(std::string_view url) {
  std::string out;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High then low four bits, so the byte 0x1b is written as \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The program's path from the directories of PATH, or empty when none holds it as an executable.
// Looked up here rather than left to posix_spawnp: where the spawn cannot report a failed exec
// back (an emulator runs vfork as a plain fork), a missing program would only show later as the
// child's exit status 127.
std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then ".",
    // then /bin.
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    // No colon left means the directory just tried was the last one.
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

// Does not block: a browser launcher still running is left to itself.
DesktopApplication::~DesktopApplication() { collect(false); }

void DesktopApplication::quit() {
  if (!quitRequested()) log_.info("application: quit requested");
  Application::quit();
}

bool DesktopApplication::acceptableUrl(std::string_view url) {
  if (url.empty()) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  std::size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  char first = url[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
  for (std::size_t i = 1; i < colon; ++i)
    if (!isSchemeChar(url[i])) return false;
  return true;
}

void DesktopApplication::openUrl(std::string_view url) {
  collect(false);
  if (!acceptableUrl(url)) {
    log_.error("application: refusing to open URL \"" + printable(url) +
               "\": it must be non-empty, start with a scheme and hold no control characters");
    return;
  }
  std::string program = "xdg-open";
  std::string argument(url);
  const std::string found = findOnPath(program);
  if (found.empty()) {
    log_.error("application: cannot start xdg-open for \"" + argument + "\": " + std::strerror(ENOENT));
    return;
  }
  // posix_spawn takes mutable, null-terminated strings and a null pointer as the end of the list.
  // Both strings must stay alive and unchanged until the call returns.
  std::vector<char*> argv{program.data(), argument.data(), nullptr};

  // The browser inherits nothing to read from the game's terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, found.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number rather than setting errno, hence strerror(rc).
  if (rc != 0) {
    log_.error("application: cannot start xdg-open for \"" + argument + "\": " + std::strerror(rc));
    return;
  }
  log_.info("application: opening " + argument);
  // The move comes last because argv points into argument and the log line above still reads it.
  running_.emplace(pid, std::move(argument));
}

void DesktopApplication::waitForLaunches() { collect(true); }

void DesktopApplication::collect(bool wait) {
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    pid_t done;
    // A signal can interrupt waitpid before it has an answer; only that error is retried.
    do {
      done = ::waitpid(it->first, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // Zero comes only with WNOHANG and means the child is still running, so its entry stays.
    if (done == 0) {
      ++it;
      continue;
    }
    if (done < 0)
      log_.error("application: lost track of xdg-open for \"" + it->second + "\": " + std::strerror(errno));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      log_.error("application: xdg-open failed for \"" + it->second + "\" with exit status " +
                 std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
      log_.error("application: xdg-open for \"" + it->second + "\" ended by signal " +
                 std::to_string(WTERMSIG(status)));
    // Ended and lost children both leave the map; erase returns the next entry, which keeps the
    // loop valid.
    it = running_.erase(it);
  }
}

}  // namespace engine
