/*
 * Serves picture files over HTTP from a thread of its own. start() opens the listener and the stop
 * pipe, then starts the thread last; serve() waits on both and hands one connection at a time to
 * answer(), which reads the headers, checks the name and sends the file or a refusal. The
 * destructor writes one byte to the pipe and joins the thread before closing any descriptor. That
 * byte is never read, so the pipe stays readable and ends a wait in answer() and then the loop in
 * serve().
 */
#include "kit/host/PictureServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace kit {

namespace {

constexpr std::size_t kMaxRequestBytes = 8192;  // a request line and headers; GETs have no body
constexpr int kIoTimeoutSeconds = 5;            // a client that stalls lets the next one in after this

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  // With -1 stored, closing again does nothing.
  fd = -1;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
    // connection into an error instead of a SIGPIPE, which would by default end the process.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // This also covers the send timeout set in answer(): the client is given up.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void respond(int fd, std::string_view status, std::string_view type, const std::string& body) {
  std::string head = "HTTP/1.1 ";
  head.append(status);
  head += "\r\nContent-Type: ";
  head.append(type);
  head += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  if (writeAll(fd, head.data(), head.size())) writeAll(fd, body.data(), body.size());
}

}  // namespace

// The part before the suffix may hold no dot or slash, which keeps a request inside the folder:
// "ad_1.png" passes, while "../a.png" and "a.b.png" do not. A bare ".png" is refused for its
// length.
bool PictureServer::isServableName(const std::string& name) {
  static constexpr std::string_view kSuffix = ".png";
  if (name.size() <= kSuffix.size() || name.size() > 128 || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return false;
  for (std::size_t i = 0; i + kSuffix.size() < name.size(); ++i) {
    const char c = name[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::unique_ptr<PictureServer> PictureServer::start(std::filesystem::path folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "the picture folder '" + folder.string() + "' does not exist";
    return nullptr;
  }
  // Made before anything is opened, so that each early return below closes the descriptors through
  // the destructor.
  std::unique_ptr<PictureServer> s(new PictureServer());
  s->folder_ = std::move(folder);

  s->listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks
  socklen_t length = sizeof address;
  if (s->listener_ < 0 || ::bind(s->listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(s->listener_, 16) != 0 ||
      ::getsockname(s->listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    error = std::string("no loopback port for the picture server: ") + std::strerror(errno);
    return nullptr;  // the destructor closes what was opened
  }
  s->port_ = ntohs(address.sin_port);
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::string("the picture server cannot make its stop pipe: ") + std::strerror(errno);
    return nullptr;
  }
  s->stopRead_ = pipeEnds[0];
  s->stopWrite_ = pipeEnds[1];
  PictureServer* self = s.get();
  try {
    // The thread reads the fields set above, so it starts after them. The raw pointer stays good
    // because the destructor joins the thread, and moving the unique_ptr does not move the object.
    s->thread_ = std::thread([self] { self->serve(); });
  } catch (const std::system_error& e) {
    error = std::string("the picture server cannot start its thread: ") + e.what();
    return nullptr;
  }
  return s;
}

PictureServer::~PictureServer() {
  // No thread means start() failed early, perhaps before the pipe existed, so there is nobody to
  // wake.
  if (thread_.joinable()) {
    const char stop = 1;
    while (::write(stopWrite_, &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  closeFd(listener_);
  closeFd(stopRead_);
  closeFd(stopWrite_);
}

std::string PictureServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void PictureServer::serve() {
  for (;;) {
    pollfd watched[2] = {{stopRead_, POLLIN, 0}, {listener_, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the listener, so a stop wins over waiting connections.
    if (watched[0].revents != 0) return;
    if ((watched[1].revents & POLLIN) == 0) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      // Out of descriptors the pending connection stays readable: wait rather than spin.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    answer(connection);
    closeFd(connection);
  }
}

void PictureServer::answer(int connection) {
  timeval timeout{kIoTimeoutSeconds, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);

  // Read up to the blank line that ends the headers. A stop ends the wait at once.
  std::string request;
  char buffer[1024];
  // The whole text is searched each time because the blank line may be split between two reads.
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (request.size() >= kMaxRequestBytes) {
      respond(connection, "431 Request Header Fields Too Large", "text/plain", "request too large");
      return;
    }
    pollfd watched[2] = {{stopRead_, POLLIN, 0}, {connection, POLLIN, 0}};
    // The limit applies to each wait for data, not to the request as a whole.
    const int ready = ::poll(watched, 2, kIoTimeoutSeconds * 1000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || watched[0].revents != 0) return;  // stalled, or the server stops
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // closed before a whole request came
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // Atomic because requests() may be read on another thread meanwhile.
  ++requests_;

  // "GET /<name>[?query] HTTP/1.x"
  const std::string line = request.substr(0, request.find("\r\n"));
  const std::size_t firstSpace = line.find(' ');
  // For "GET /a.png?v=2 HTTP/1.1" the spaces are at 3 and 14, the target is "/a.png?v=2", and the
  // name becomes "a.png".
  const std::size_t secondSpace = firstSpace == std::string::npos ? std::string::npos : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string::npos || line.compare(secondSpace + 1, 5, "HTTP/") != 0) {
    respond(connection, "400 Bad Request", "text/plain", "bad request");
    return;
  }
  if (line.compare(0, firstSpace, "GET") != 0) {
    respond(connection, "405 Method Not Allowed", "text/plain", "only GET");
    return;
  }
  std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  target = target.substr(0, target.find('?'));
  // A target of "/" or one without a leading slash gives an empty name, which isServableName()
  // refuses.
  const std::string name = target.size() > 1 && target[0] == '/' ? target.substr(1) : std::string();

  // A refused name leaves the stream unopened, which is not a failed state: test for both.
  std::ifstream in;
  if (isServableName(name)) in.open(folder_ / name, std::ios::binary);
  if (!in.is_open() || !in) {
    respond(connection, "404 Not Found", "text/plain", "no such picture");
    return;
  }
  // Read whole first, since respond() sends the length ahead of the body.
  const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  respond(connection, "200 OK", "image/png", body);
}

}  // namespace kit
