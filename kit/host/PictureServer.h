#pragma once
// A loopback web server for the desktop host's sample advertisements: it serves the PNG files of
// one folder at http://127.0.0.1:<port>/<file>, so the game's picture downloads work without a
// network. Only plain file names inside that folder are served (letters, digits, '_', '-', then
// ".png"); everything else is 404. It listens on 127.0.0.1 only, on a port the system picks.
//
// It speaks just enough HTTP/1.1 for a GET (one request per connection) over plain POSIX sockets:
// a web server library would load its TLS and compression libraries into every run of the game,
// whether or not an advertisement is shown. One thread serves every connection at once from one
// poll loop, so a slow client never holds up another; each request must arrive whole within a
// fixed time of its connection, however it trickles in.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
  struct Connection;
  void serve();  // the poll loop, until the stop pipe is written
  // The whole answer to a request that has arrived (request line and headers).
  std::string answer(const std::string& request);
  std::filesystem::path folder_;
  int listener_ = -1;
  int stopRead_ = -1, stopWrite_ = -1;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
};

}  // namespace kit
