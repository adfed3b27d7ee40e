#include "kit/host/PictureServer.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace kit {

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
  s->server_ = std::make_unique<httplib::Server>();
  PictureServer* self = s.get();
  s->server_->Get(R"(/([^/]*))", [self](const httplib::Request& req, httplib::Response& res) {
    ++self->requests_;
    const std::string name = req.matches[1];
    std::ifstream in;
    if (isServableName(name)) in.open(self->folder_ / name, std::ios::binary);
    if (!in) {
      res.status = 404;
      res.set_content("no such picture", "text/plain");
      return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    res.set_content(body.str(), "image/png");
  });
  s->port_ = s->server_->bind_to_any_port("127.0.0.1");
  if (s->port_ <= 0) {
    error = "no loopback port for the picture server";
    return nullptr;
  }
  s->thread_ = std::thread([self] { self->server_->listen_after_bind(); });
  // A stop before the accept loop runs would be lost, and the join would wait for ever.
  for (int i = 0; i < 500 && !s->server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return s;
}

PictureServer::~PictureServer() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string PictureServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace kit
