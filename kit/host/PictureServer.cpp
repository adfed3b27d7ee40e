#include "kit/host/PictureServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxRequestBytes = 8192;  // a request line and headers; GETs have no body
// A request must have arrived whole this long after its connection, however it trickles in.
constexpr auto kRequestDeadline = std::chrono::seconds(5);
// Time for the client to take the answer, and after it to stop sending what is left unread.
constexpr auto kAnswerDeadline = std::chrono::seconds(5);
constexpr auto kDrainTime = std::chrono::seconds(1);
// Connections served at once; more wait in the listen queue.
constexpr std::size_t kMaxConnections = 64;

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  // With -1 stored, closing again does nothing.
  fd = -1;
}

std::string response(std::string_view status, std::string_view type, const std::string& body) {
  std::string out = "HTTP/1.1 ";
  out.append(status);
  out += "\r\nContent-Type: ";
  out.append(type);
  out += "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return out + body;
}

}  // namespace

// One client: its request as it arrives, then its answer as the socket takes it, then a short
// drain of what it still sends, so that closing never resets the connection under an answer the
// client has not read yet.
struct PictureServer::Connection {
  enum class Stage { Reading, Writing, Draining };
  int fd = -1;
  Stage stage = Stage::Reading;
  std::string request;
  std::string reply;
  std::size_t sent = 0;
  Clock::time_point deadline;

  void replyWith(std::string text, Clock::time_point now) {
    reply = std::move(text);
    sent = 0;
    stage = Stage::Writing;
    deadline = now + kAnswerDeadline;
  }
};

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
  std::unique_ptr<PictureServer> s(new PictureServer());
  s->folder_ = std::move(folder);

  // Non-blocking: the loop accepts until the queue is empty, and never waits in accept.
  s->listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
  std::vector<Connection> connections;
  std::vector<pollfd> watched;
  char buffer[4096];
  for (;;) {
    const auto now = Clock::now();
    watched.assign({{stopRead_, POLLIN, 0}, {connections.size() < kMaxConnections ? listener_ : -1, POLLIN, 0}});
    auto wake = Clock::time_point::max();
    for (const Connection& c : connections) {
      watched.push_back({c.fd, static_cast<short>(c.stage == Connection::Stage::Writing ? POLLOUT : POLLIN), 0});
      wake = std::min(wake, c.deadline);
    }
    int timeout = -1;
    if (wake != Clock::time_point::max())
      timeout = static_cast<int>(std::max<long long>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count() + 1));
    if (::poll(watched.data(), watched.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[0].revents != 0) break;
    const auto after = Clock::now();

    for (std::size_t i = 0; i < connections.size(); ++i) {
      Connection& c = connections[i];
      const short events = watched[i + 2].revents;
      bool done = false;
      if (c.stage == Connection::Stage::Reading && (events & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) {
          done = true;  // closed before a whole request came
        } else {
          c.request.append(buffer, static_cast<std::size_t>(n));
          if (c.request.find("\r\n\r\n") != std::string::npos) {
            ++requests_;
            c.replyWith(answer(c.request), after);
          } else if (c.request.size() >= kMaxRequestBytes) {
            ++requests_;
            c.replyWith(response("431 Request Header Fields Too Large", "text/plain", "request too large"), after);
          }
        }
      } else if (c.stage == Connection::Stage::Writing && (events & (POLLOUT | POLLHUP | POLLERR))) {
        const ssize_t n = ::send(c.fd, c.reply.data() + c.sent, c.reply.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) {
          done = true;
        } else if ((c.sent += static_cast<std::size_t>(n)) == c.reply.size()) {
          ::shutdown(c.fd, SHUT_WR);
          c.stage = Connection::Stage::Draining;
          c.deadline = after + kDrainTime;
        }
      } else if (c.stage == Connection::Stage::Draining && (events & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        done = n <= 0;  // the client has read the answer and closed its side
      }
      if (!done && after >= c.deadline) {
        if (c.stage == Connection::Stage::Reading && !c.request.empty()) {
          // Too slow for its whole request: it still hears why the connection ends.
          ++requests_;
          c.replyWith(response("408 Request Timeout", "text/plain", "request too slow"), after);
        } else {
          done = true;
        }
      }
      if (done) closeFd(c.fd);
    }
    std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });

    if (watched[1].revents & POLLIN) {
      while (connections.size() < kMaxConnections) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
          // Out of descriptors the pending connection stays readable: wait rather than spin.
          if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          break;
        }
        Connection c;
        c.fd = fd;
        c.deadline = Clock::now() + kRequestDeadline;
        connections.push_back(std::move(c));
      }
    }
  }
  for (Connection& c : connections) closeFd(c.fd);
}

std::string PictureServer::answer(const std::string& request) {
  // "GET /<name>[?query] HTTP/1.x"
  const std::string line = request.substr(0, request.find("\r\n"));
  const std::size_t firstSpace = line.find(' ');
  const std::size_t secondSpace = firstSpace == std::string::npos ? std::string::npos : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string::npos || line.compare(secondSpace + 1, 5, "HTTP/") != 0)
    return response("400 Bad Request", "text/plain", "bad request");
  if (line.compare(0, firstSpace, "GET") != 0) return response("405 Method Not Allowed", "text/plain", "only GET");
  std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  target = target.substr(0, target.find('?'));
  const std::string name = target.size() > 1 && target[0] == '/' ? target.substr(1) : std::string();

  // A refused name leaves the stream unopened, which is not a failed state: test for both.
  std::ifstream in;
  if (isServableName(name)) in.open(folder_ / name, std::ios::binary);
  if (!in.is_open() || !in) return response("404 Not Found", "text/plain", "no such picture");
  const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return response("200 OK", "image/png", body);
}

}  // namespace kit
