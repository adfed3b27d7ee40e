// The desktop host's picture server and its sample advertisements, fetched with the engine's
// own downloads.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/installNet.h"
#include "engine/net/TextureDownload.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"
#include "kit/host/PictureServer.h"
#include "tests/kit/host/TestReceiver.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with networking and the game's asset folder, so that pictures are fetched through the
// same download path the engine offers. The tests start their servers themselves, either directly
// or through the simulator.
class PictureServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    world.assets().setRoot(CITYDAYS_ASSET_DIR);
    engine::installNet(world);
  }
  // Fetches `url` through the engine; the error text, "" for a picture.
  std::string fetch(const std::string& url, std::shared_ptr<engine::TextureDownload>* out = nullptr) {
    // The download completes across frames, so the world is stepped until it is done or ten
    // seconds of real time have passed. A timeout gives "not done", which differs from the "" of a
    // loaded picture. The operation is handed out in either case.
    auto op = engine::downloadTexture(world, url);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < until) world.step(kFrame);
    if (out) *out = op;
    return op->isDone() ? op->error() : "not done";
  }
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

TEST_F(PictureServerTest, ServesThePngsOfItsFolderAndNothingElse) {
  std::string error;
  auto server = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error);
  ASSERT_NE(server, nullptr) << error;
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // address begins with this prefix.
  EXPECT_EQ(server->baseUrl().rfind("http://127.0.0.1:", 0), 0u);
  std::shared_ptr<engine::TextureDownload> op;
  EXPECT_EQ(fetch(server->baseUrl() + "/app_icon.png", &op), "");
  EXPECT_EQ(op->texture()->width(), 128);
  // %2F and %2E are an encoded slash and dot, so two of these paths would climb to the parent
  // folder once decoded. The others are an absent file, a name with a further ending after .png,
  // and no name at all.
  for (const char* path : {"/missing.png", "/..%2Fchannel.json", "/%2E%2E/privacy.txt", "/app_icon.png.bak", "/"})
    EXPECT_NE(fetch(server->baseUrl() + path), "") << path;
}

// Sends `request` as it stands over a fresh connection and returns everything the server wrote
// back before closing it.
std::string exchange(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port and address both go into the structure in network byte order.
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // Stays empty when no connection is made, or when the server closes without writing a byte.
  std::string answer;
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // The server may answer and close before a long request is fully sent. MSG_NOSIGNAL turns that
    // into an error return, where a SIGPIPE would end the test process.
    if (!request.empty()) ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    // Only the sending half is shut by now: the server sees the end of the request, which is what
    // finishes the cut-short cases, while its answer can still be read.
    char buffer[4096];
    // An answer can arrive in several pieces; 0 on close or -1 on an error ends the loop.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  return answer;
}

// One raw request with the start of the answer it must get. An empty statusLine means that the
// server has to close without answering.
struct RawRequestCase {
  const char* label;
  std::string request;
  const char* statusLine;  // what the answer starts with
};

TEST(PictureServerRequests, EachRequestGetsItsAnswer) {
  const std::string folder = std::string(CITYDAYS_ASSET_DIR) + "/host/pictures";
  std::string error;
  auto server = kit::PictureServer::start(folder, error);
  ASSERT_NE(server, nullptr) << error;
  std::ifstream file(folder + "/app_icon.png", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string icon((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(icon.empty());

  // A name that exists is not enough: without a version the request is a 400, and with another
  // method a 405. 20000 header bytes with no blank line get a 431, whereas a request that ends
  // before its blank line gets no answer at all.
  const RawRequestCase cases[] = {
      {"a picture", "GET /app_icon.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK\r\n"},
      {"a query is ignored", "GET /app_icon.png?v=2 HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK\r\n"},
      {"a missing picture", "GET /missing.png HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
      {"a path out of the folder", "GET /../app_icon.png HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
      {"a folder below", "GET /sub/app_icon.png HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
      {"the root", "GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
      {"another method", "POST /app_icon.png HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed\r\n"},
      {"no version", "GET /app_icon.png\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"not HTTP", "hello\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"endless headers", "GET /app_icon.png HTTP/1.1\r\n" + std::string(20000, 'x'),
       "HTTP/1.1 431 Request Header Fields Too Large\r\n"},
      {"a request cut short", "GET /app_icon.png HT", ""},
      {"nothing at all", "", ""},
  };
  for (const RawRequestCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string answer = exchange(server->port(), c.request);
    // Handled apart because every answer starts with an empty string, so the prefix check below
    // would prove nothing here.
    if (*c.statusLine == 0) {
      EXPECT_EQ(answer, "");
      continue;
    }
    ASSERT_EQ(answer.rfind(c.statusLine, 0), 0u) << answer.substr(0, 80);
    const std::size_t bodyAt = answer.find("\r\n\r\n");
    ASSERT_NE(bodyAt, std::string::npos);
    const std::string head = answer.substr(0, bodyAt), body = answer.substr(bodyAt + 4);
    // head stops before the blank line and so lacks the last header's line end. With "\r\n" on
    // both sides, the length must match in full, and Content-Length has to be followed by another
    // header.
    EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos) << head;
    if (std::string(c.statusLine).find("200") != std::string::npos) {
      EXPECT_NE(head.find("\r\nContent-Type: image/png"), std::string::npos) << head;
      // Compared inside EXPECT_TRUE so that a failure prints the two sizes instead of the
      // picture's binary content.
      EXPECT_TRUE(body == icon) << "the file's bytes, " << body.size() << " of " << icon.size();
    }
  }
  // Every case above reached the server in turn and it still serves.
  EXPECT_EQ(exchange(server->port(), "GET /app_icon.png HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 200 OK", 0), 0u);
}

// A client that connects and says nothing neither keeps the server from stopping nor holds it.
TEST(PictureServerRequests, AnIdleConnectionDoesNotHoldTheStop) {
  std::string error;
  auto server = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error);
  ASSERT_NE(server, nullptr) << error;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server is now waiting on it
  const auto before = std::chrono::steady_clock::now();
  // Destroying the server has to stop it while the connection is still open, since fd is closed
  // only after the time is taken.
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
  ::close(fd);
}

// A client socket of the test's: connects, sends what it is told, reads what comes back.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval wait{10, 0};  // no test waits this long for an answer that comes
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  bool connected() const { return connected_; }
  void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Everything until the server closes (or ten seconds pass).
  std::string readAll() {
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    return answer;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// Five clients that trickle their requests a byte at a time hold nobody up: a normal request
// beside them is answered at once, and each of them is told it was too slow when its time is up.
TEST(PictureServerRequests, SlowClientsHoldUpNoOtherRequest) {
  std::string error;
  auto server = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error);
  ASSERT_NE(server, nullptr) << error;
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 5; ++i) {
    slow.push_back(std::make_unique<RawClient>(server->port()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->send("G");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (auto& client : slow) client->send("E");  // still talking, a byte at a time

  const auto before = std::chrono::steady_clock::now();
  const std::string answer = exchange(server->port(), "GET /app_icon.png HTTP/1.1\r\n\r\n");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer.substr(0, 80);

  // However they trickle on, their whole requests had a deadline, and they hear why they end.
  for (auto& client : slow) EXPECT_EQ(client->readAll().rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u);
}

struct RefusalCase {
  const char* label;
  std::string request;      // sent while the client keeps its side open
  std::string more;         // sent after the answer was read, before closing
  const char* statusLine;
};

// A refused request is answered before the connection closes: the client reads the answer even
// while it is still sending, and what it sends after is taken and dropped, not met with a reset.
TEST(PictureServerRequests, ARefusalReachesAClientThatIsStillSending) {
  std::string error;
  auto server = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error);
  ASSERT_NE(server, nullptr) << error;
  const RefusalCase cases[] = {
      {"endless headers", "GET /app_icon.png HTTP/1.1\r\nX: " + std::string(60000, 'x'), std::string(4096, 'y'),
       "HTTP/1.1 431 Request Header Fields Too Large\r\n"},
      {"not HTTP, then more", "hello\r\n\r\n" + std::string(30000, 'z'), std::string(4096, 'y'),
       "HTTP/1.1 400 Bad Request\r\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    RawClient client(server->port());
    ASSERT_TRUE(client.connected());
    client.send(c.request);
    // Read the answer without closing or shutting down our side.
    const std::string answer = client.readAll();
    EXPECT_EQ(answer.rfind(c.statusLine, 0), 0u) << answer.substr(0, 80);
    client.send(c.more);
  }
  EXPECT_EQ(exchange(server->port(), "GET /app_icon.png HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 200 OK", 0), 0u);
}

TEST(PictureServerNames, OnlyPlainPngNames) {
  EXPECT_TRUE(kit::PictureServer::isServableName("tile_1.png"));
  EXPECT_TRUE(kit::PictureServer::isServableName("A-b.png"));
  // Between them these cover an empty stem, both kinds of separator, a space, the ending in
  // capitals and a second ending.
  for (const char* bad : {"", ".png", "../x.png", "a/b.png", "a.PNG", "a.png.txt", "a b.png", "a\\b.png"})
    EXPECT_FALSE(kit::PictureServer::isServableName(bad)) << bad;
}

TEST(PictureServerStart, AMissingFolderIsRefused) {
  std::string error;
  // Failure is reported by a null result plus a text that names the folder, not by an exception.
  EXPECT_EQ(kit::PictureServer::start("/no/such/folder", error), nullptr);
  EXPECT_NE(error.find("/no/such/folder"), std::string::npos);
}

TEST_F(PictureServerTest, TheSimulatorsSampleAdsPointAtItsServerAndTheirPicturesLoad) {
  // The simulator addresses its advertisement messages to an object of this name, so it has to
  // exist before the step that delivers them.
  auto& receiver = world.createObject("ClientIdeMessage").addComponent<hosttest::TestReceiver>();
  kit::HostSettings settings;
  settings.simulator.nativeAds = true;
  auto& host = kit::installHost(world, settings);
  ASSERT_TRUE(host.call("ADShowNative", "101").ok());
  world.step(kFrame);
  auto* simulator = host.simulator();
  ASSERT_NE(simulator->pictureServer(), nullptr) << "started by the first advertisement";
  int card = 0, icon = 0;
  for (const std::string& r : receiver.received) {
    const bool isCard = r.rfind("callNaviteData:", 0) == 0, isIcon = r.rfind("callIconNaviteData:", 0) == 0;
    if (!isCard && !isIcon) continue;
    (isCard ? card : icon)++;
    // A record reads "method:json" and the JSON has colons of its own, so the cut is made at the
    // first one, right after the method name.
    const auto data = nlohmann::json::parse(r.substr(r.find(':') + 1));
    // The sample data must arrive with this placeholder already replaced by the server's address.
    EXPECT_EQ(r.find("{pictures}"), std::string::npos);
    for (const auto& url : data["adList"][0]["imgUrlList"]) {
      ASSERT_EQ(url.get<std::string>().rfind(simulator->pictureServer()->baseUrl() + "/", 0), 0u) << url;
      EXPECT_EQ(fetch(url.get<std::string>()), "") << url;
    }
  }
  // The checks in the loop run only for matching messages; these counts prove that each kind came,
  // and came once.
  EXPECT_EQ(card, 1);
  EXPECT_EQ(icon, 1);
}

TEST_F(PictureServerTest, TheSimulatorShowsItsNoticesForTwoSeconds) {
  auto& host = kit::installHost(world);
  world.step(kFrame);
  ASSERT_TRUE(host.call("ADShowTost", "你好").ok());
  const kit::HostToast& toast = host.simulator()->toast();
  EXPECT_TRUE(toast.shown());
  EXPECT_EQ(toast.text(), "你好");
  // 110 frames of 1/60 s are about 1.83 s, short of the two seconds. The 15 further frames below
  // bring it to about 2.08 s, so both checks keep clear of rounding at the limit.
  for (int i = 0; i < 110; ++i) world.step(kFrame);
  EXPECT_TRUE(toast.shown());
  for (int i = 0; i < 15; ++i) world.step(kFrame);
  EXPECT_FALSE(toast.shown());
}

}  // namespace
