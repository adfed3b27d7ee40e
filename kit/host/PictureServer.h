#pragma once
// A loopback web server for the desktop host's sample advertisements: it serves the PNG files of
// one folder at http://127.0.0.1:<port>/<file>, so the game's picture downloads work without a
// network. Only plain file names inside that folder are served (letters, digits, '_', '-', then
// ".png"); everything else is 404. It listens on 127.0.0.1 only, on a port the system picks.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace kit {

class PictureServer {
 public:
  // Nothing (and `error` says why) when the folder is missing or no port can be had.
  static std::unique_ptr<PictureServer> start(std::filesystem::path folder, std::string& error);
  ~PictureServer();  // stops the server and waits for its thread
  PictureServer(const PictureServer&) = delete;
  PictureServer& operator=(const PictureServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing slash.
  std::string baseUrl() const;
  int port() const { return port_; }
  // Requests answered so far, pictures and refusals alike.
  int requests() const { return requests_; }

  // True for the names this server hands out.
  static bool isServableName(const std::string& name);

 private:
  PictureServer() = default;
  std::filesystem::path folder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
};

}  // namespace kit
