#pragma once
// Runs downloads on a small fixed pool of worker threads and hands their results over on the
// main thread, at the start of each frame. Requests wait in a queue, in the order they came;
// a worker takes the next one only while the bytes held by started downloads (bodies as they
// arrive, decoded pictures not yet handed over) stay under a cap. A download whose requester
// let go of its operation is dropped from the queue, or cancelled when it is running.
// Limits are settings read when a download starts.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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

// How much the downloads may use at once, whatever the number of requests.
struct DownloadPool {
  int workers = 4;                                     // threads, started with the first download
  std::size_t maxBytesInFlight = 32u * 1024u * 1024u;  // a new download starts only below this
};

class NetSystem : public System {
 public:
  explicit NetSystem(World& world, DownloadPool pool = {});
  ~NetSystem() override;  // cancels queued and running downloads and waits for the workers

  const DownloadLimits& limits() const { return limits_; }
  void setLimits(const DownloadLimits& limits) { limits_ = limits; }
  const DownloadPool& pool() const { return pool_; }

  std::shared_ptr<TextureDownload> downloadTexture(std::string url);
  // Downloads queued, on a worker, or waiting to be handed over.
  std::size_t pending() const { return jobs_.size(); }
  // Worker threads started so far (never more than pool().workers).
  std::size_t workerCount() const { return workers_.size(); }
  // The most bytes that started downloads held at one time, since the system was made.
  std::size_t peakBytesInFlight() const;

  void beginFrame() override;

  struct Job;

 private:
  void startWorkers();
  void work();
  std::size_t bytesInFlightLocked() const;
  void deliver(Job& job);

  World& world_;
  DownloadLimits limits_;
  DownloadPool pool_;
  std::vector<std::shared_ptr<Job>> jobs_;  // main thread: every job not yet handed over

  // Shared with the workers, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> started_;  // taken by a worker, not yet handed over
  std::size_t peakBytes_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// "http://..." and "https://..." (any letter case); everything else is refused before any
// connection is made.
bool isAllowedDownloadUrl(const std::string& url);

}  // namespace engine
