#pragma once
// A loopback HTTP server on its own thread, with the routes the download tests need (a picture,
// a text, bodies too large, slow or cut short, redirects).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <stb/stb_image_write.h>

inline std::string pngOf(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// Routes the tests ask for by path; `url(path)` gives the whole address.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(pngOf(3, 2), "image/png");
    });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, not a picture", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(9u * 1024u * 1024u, 'x'), "image/png");
    });
    server_.Get("/bigStream", [](const httplib::Request&, httplib::Response& res) {
      // No declared length: the client must count as it reads.
      res.set_chunked_content_provider("image/png", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 9u * 1024u * 1024u) {
          sink.done();
          return true;
        }
        const std::string block(64u * 1024u, 'y');
        return sink.write(block.data(), block.size());
      });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 2000 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content(pngOf(1, 1), "image/png");
    });
    server_.Get("/toFtp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/pic.png");
    });
    server_.Get("/toFile", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/halfThenPause", [this](const httplib::Request&, httplib::Response& res) {
      // A declared length, half the body, a pause, then the rest.
      auto png = std::make_shared<std::string>(pngOf(8, 8));
      res.set_content_provider(png->size(), "image/png",
                               [this, png](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = png->size() / 2;
                                 if (offset == 0) return sink.write(png->data(), half);
                                 for (int i = 0; i < 40 && !stopping_; ++i)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                 return sink.write(png->data() + offset, png->size() - offset);
                               });
    });
    // For the out-of-memory tests: both are made before any test limits the memory.
    server_.Get("/large.png", [this](const httplib::Request&, httplib::Response& res) { serveHeld(largePng_, res); });
    server_.Get("/noise", [this](const httplib::Request&, httplib::Response& res) { serveHeld(noise_, res); });
    server_.Get("/toPic", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/pic.png"); });
    server_.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(pngOf(60, 60), "image/png");
    });
    server_.Get("/cutShort.png", [](const httplib::Request&, httplib::Response& res) {
      // A real picture's header and the start of its data, the rest missing.
      res.set_content(pngOf(40, 40).substr(0, 60), "image/png");
    });
    server_.Get("/counted.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // A little wait, so many requests are in the air at once.
      for (int i = 0; i < 2 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content(pngOf(64, 64), "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the join below would never return.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The server says it runs before its pool of request threads exists; one answered request
    // proves the pool is up, so a test that counts this process's threads counts only its own.
    httplib::Client probe("127.0.0.1", port_);
    for (int i = 0; i < 500 && !probe.Get("/pic.png"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Requests that reached /counted.png.
  int hits() const { return hits_; }

 private:
  // Serves `body` in small pieces straight from where it is held: the server itself asks for no
  // large block of memory while it answers.
  static void serveHeld(const std::string& body, httplib::Response& res) {
    res.set_content_provider(body.size(), "image/png", [&body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      const std::size_t piece = std::min<std::size_t>(16u * 1024u, body.size() - offset);
      return sink.write(body.data() + offset, piece);
    });
  }
  // 512x512: a small file that decodes to 1 MB of pixels.
  const std::string largePng_ = pngOf(512, 512);
  // 400 KB that no compression shrinks.
  const std::string noise_ = [] {
    std::string bytes(400u * 1024u, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x);
    }
    return bytes;
  }();
  std::atomic<int> hits_{0};
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

