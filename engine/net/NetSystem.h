#pragma once
// Runs downloads on worker threads and hands their results over on the main thread, at the
// start of each frame. Limits are settings read when a download starts.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class TextureDownload;
class World;

struct DownloadLimits {
  std::size_t maxBytes = 8u * 1024u * 1024u;  // the body; a transfer past it is aborted
  float timeoutSeconds = 15.0f;               // the whole transfer, connection included
  int maxPixels = 4096 * 4096;                 // a decoded picture larger than this is refused
};

class NetSystem : public System {
 public:
  explicit NetSystem(World& world);
  ~NetSystem() override;  // cancels running downloads and waits for their threads

  const DownloadLimits& limits() const { return limits_; }
  void setLimits(const DownloadLimits& limits) { limits_ = limits; }

  std::shared_ptr<TextureDownload> downloadTexture(std::string url);
  // Downloads still on a worker thread or waiting to be handed over.
  std::size_t pending() const { return jobs_.size(); }

  void beginFrame() override;

  struct Job;

 private:
  void deliver(Job& job);
  World& world_;
  DownloadLimits limits_;
  std::vector<std::unique_ptr<Job>> jobs_;
};

// "http://..." and "https://..." (any letter case); everything else is refused before any
// connection is made.
bool isAllowedDownloadUrl(const std::string& url);

}  // namespace engine
