#include "engine/net/NetSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include <stb/stb_image.h>

#include "engine/core/World.h"
#include "engine/net/HttpFetch.h"
#include "engine/net/TextureDownload.h"

namespace engine {

struct NetSystem::Job {
  // Weak: the requester owns the operation, and a download nobody waits for is not worth its bytes.
  std::weak_ptr<TextureDownload> operation;
  std::string url;
  DownloadLimits limits;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> received{0};
  std::atomic<std::size_t> expected{0};  // the declared body length, 0 while unknown
  std::atomic<std::size_t> held{0};      // bytes kept once the body is in: the body, then the pixels
  std::atomic<bool> fetched{false};
  // Written by the worker before `done`, read by the main thread after it.
  std::string error;
  long status = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::size_t bytes() const { return fetched.load() ? held.load() : received.load(); }
};

namespace {

void runJob(NetSystem::Job& job) {
  FetchResult fetched = httpGet(job.url, job.limits, job.cancel, job.received, job.expected);
  job.held = fetched.body.size();
  job.fetched = true;
  job.status = fetched.status;
  if (!fetched.error.empty()) {
    job.error = std::move(fetched.error);
    return;
  }
  const auto* bytes = fetched.body.data();
  const int size = static_cast<int>(fetched.body.size());
  int w = 0, h = 0, channels = 0;
  if (fetched.body.empty() || !stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    job.error = "the body is not a picture (" + std::to_string(fetched.body.size()) + " bytes)";
    return;
  }
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > job.limits.maxPixels) {
    job.error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than allowed";
    return;
  }
  // Rows from the top whatever another part of the program asked of stb_image globally.
  stbi_set_flip_vertically_on_load_thread(0);
  const std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load_from_memory(bytes, size, &w, &h, &channels, 4),
                                                              stbi_image_free);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    job.error = std::string("the picture cannot be decoded: ") + (why ? why : "unknown reason");
    return;
  }
  job.width = w;
  job.height = h;
  const std::size_t pixelBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
  job.held = fetched.body.size() + pixelBytes;
  job.rgba.assign(pixels.get(), pixels.get() + pixelBytes);
  fetched.body = {};
  job.held = pixelBytes;
}

// A worker runs jobs until the system stops: a job that cannot get its memory fails alone, and
// nothing it throws may end the thread (and with it the process).
void runJobGuarded(NetSystem::Job& job) {
  try {
    runJob(job);
  } catch (const std::bad_alloc&) {
    job.rgba = {};
    job.error = "out of memory for the picture";
  } catch (const std::exception& e) {
    job.rgba = {};
    job.error = std::string("the download failed: ") + e.what();
  }
}

}  // namespace

bool isAllowedDownloadUrl(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

NetSystem::NetSystem(World& world, DownloadPool pool) : world_(world), pool_(pool) {
  pool_.workers = std::max(1, pool_.workers);
}

NetSystem::~NetSystem() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (auto& job : jobs_) job->cancel = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void NetSystem::startWorkers() {
  // The HTTP client and its TLS stack start with the first download, on the main thread before
  // any worker runs: a game that downloads nothing never pays for them.
  initHttpOnce();
  while (workers_.size() < static_cast<std::size_t>(pool_.workers)) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
      // Fewer workers only make the queue slower; none at all is reported by the caller.
      world_.log().error(std::string("Texture download: cannot start a worker thread: ") + e.what());
      return;
    }
  }
}

std::size_t NetSystem::bytesInFlightLocked() const {
  std::size_t total = 0;
  for (const auto& job : started_) total += job->bytes();
  return total;
}

std::size_t NetSystem::peakBytesInFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::max(peakBytes_, bytesInFlightLocked());
}

void NetSystem::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // At least one download always runs, however large: the cap holds back the next ones.
      wake_.wait(lock, [this] {
        return stopping_ || (!queue_.empty() && (started_.empty() || bytesInFlightLocked() < pool_.maxBytesInFlight));
      });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      started_.push_back(job);
    }
    runJobGuarded(*job);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      peakBytes_ = std::max(peakBytes_, bytesInFlightLocked());
    }
    job->done.store(true, std::memory_order_release);
  }
}

std::shared_ptr<TextureDownload> NetSystem::downloadTexture(std::string url) {
  auto operation = std::make_shared<TextureDownload>(url);
  if (!isAllowedDownloadUrl(url)) {
    const std::string error = "only http and https addresses are fetched";
    world_.log().error("Texture download " + clipForLog(url) + ": " + error);
    operation->finish(error);
    return operation;
  }
  startWorkers();
  if (workers_.empty()) {
    const std::string error = "no worker thread to download with";
    world_.log().error("Texture download " + clipForLog(url) + ": " + error);
    operation->finish(error);
    return operation;
  }
  auto job = std::make_shared<Job>();
  job->operation = operation;
  job->url = std::move(url);
  job->limits = limits_;
  jobs_.push_back(job);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return operation;
}

void NetSystem::deliver(Job& job) {
  auto operation = job.operation.lock();
  if (!operation) return;  // the requester is gone
  TextureDownload& op = *operation;
  op.httpStatus_ = job.status;
  if (!job.error.empty()) {
    world_.log().error("Texture download " + clipForLog(job.url) + ": " + clipForLog(job.error));
    op.finish(job.error);
    return;
  }
  op.texture_ = std::make_shared<Texture>(job.width, job.height, std::move(job.rgba));
  op.finish();
}

void NetSystem::beginFrame() {
  if (jobs_.empty()) return;
  std::vector<std::shared_ptr<Job>> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& job : jobs_) {
      if (!job->operation.expired()) continue;
      job->cancel = true;  // a running transfer stops at its next progress call
      if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
        queue_.erase(it);
        job->done = true;
      }
    }
    for (auto& job : jobs_)
      if (job->done.load(std::memory_order_acquire)) finished.push_back(job);
    // What is handed over leaves the pool's count, so the next downloads may start.
    std::erase_if(started_, [&](const std::shared_ptr<Job>& j) {
      return std::find(finished.begin(), finished.end(), j) != finished.end();
    });
  }
  if (!finished.empty()) wake_.notify_all();
  for (auto& job : jobs_) {
    if (std::find(finished.begin(), finished.end(), job) != finished.end()) continue;
    auto operation = job->operation.lock();
    // Decoding is the last tenth; without a declared length progress stays at 0.
    const std::size_t expected = job->expected.load();
    if (operation && expected > 0)
      operation->setProgress(
          0.9f * std::min(1.0f, static_cast<float>(job->received.load()) / static_cast<float>(expected)));
  }
  for (auto& job : finished) deliver(*job);
  // Only what was handed over: a job that finished since the list was made waits for the next frame.
  std::erase_if(jobs_, [&](const std::shared_ptr<Job>& j) {
    return std::find(finished.begin(), finished.end(), j) != finished.end();
  });
}

std::shared_ptr<TextureDownload> downloadTexture(World& world, std::string url) {
  if (auto* net = world.system<NetSystem>()) return net->downloadTexture(std::move(url));
  auto operation = std::make_shared<TextureDownload>(url);
  const std::string error = "there is no net system to download with";
  world.log().error("Texture download " + clipForLog(url) + ": " + error);
  operation->finish(error);
  return operation;
}

}  // namespace engine
