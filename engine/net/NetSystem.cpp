#include "engine/net/NetSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>
#include <thread>

#include <stb/stb_image.h>

#include "engine/core/World.h"
#include "engine/net/HttpFetch.h"
#include "engine/net/TextureDownload.h"

namespace engine {

struct NetSystem::Job {
  std::shared_ptr<TextureDownload> operation;
  std::string url;
  DownloadLimits limits;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> received{0};
  std::atomic<std::size_t> expected{0};  // the declared body length, 0 while unknown
  // Written by the worker before `done`, read by the main thread after it.
  std::string error;
  long status = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::thread worker;
};

namespace {

void runJob(NetSystem::Job& job) {
  FetchResult fetched = httpGet(job.url, job.limits, job.cancel, job.received, job.expected);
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
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    job.error = std::string("the picture cannot be decoded: ") + (why ? why : "unknown reason");
    return;
  }
  job.width = w;
  job.height = h;
  job.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
  stbi_image_free(pixels);
}

}  // namespace

bool isAllowedDownloadUrl(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

NetSystem::NetSystem(World& world) : world_(world) { initHttpOnce(); }

NetSystem::~NetSystem() {
  for (auto& job : jobs_) job->cancel = true;
  for (auto& job : jobs_)
    if (job->worker.joinable()) job->worker.join();
}

std::shared_ptr<TextureDownload> NetSystem::downloadTexture(std::string url) {
  auto operation = std::make_shared<TextureDownload>(url);
  if (!isAllowedDownloadUrl(url)) {
    const std::string error = "only http and https addresses are fetched";
    world_.log().error("Texture download " + url + ": " + error);
    operation->finish(error);
    return operation;
  }
  auto job = std::make_unique<Job>();
  job->operation = operation;
  job->url = std::move(url);
  job->limits = limits_;
  Job& ref = *job;
  try {
    job->worker = std::thread([&ref] {
      runJob(ref);
      ref.done.store(true, std::memory_order_release);
    });
  } catch (const std::system_error& e) {
    world_.log().error("Texture download " + ref.url + ": no worker thread: " + e.what());
    operation->finish(std::string("no worker thread: ") + e.what());
    return operation;
  }
  jobs_.push_back(std::move(job));
  return operation;
}

void NetSystem::deliver(Job& job) {
  TextureDownload& op = *job.operation;
  op.httpStatus_ = job.status;
  if (!job.error.empty()) {
    world_.log().error("Texture download " + job.url + ": " + job.error);
    op.finish(job.error);
    return;
  }
  op.texture_ = std::make_shared<Texture>(job.width, job.height, std::move(job.rgba));
  op.finish();
}

void NetSystem::beginFrame() {
  for (auto& job : jobs_) {
    if (!job->done.load(std::memory_order_acquire)) {
      // Decoding is the last tenth; without a declared length progress stays at 0.
      const std::size_t expected = job->expected.load();
      if (expected > 0)
        job->operation->setProgress(
            0.9f * std::min(1.0f, static_cast<float>(job->received.load()) / static_cast<float>(expected)));
      continue;
    }
    job->worker.join();
    deliver(*job);
  }
  std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return !j->worker.joinable() && j->operation->isDone(); });
}

std::shared_ptr<TextureDownload> downloadTexture(World& world, std::string url) {
  if (auto* net = world.system<NetSystem>()) return net->downloadTexture(std::move(url));
  auto operation = std::make_shared<TextureDownload>(url);
  const std::string error = "there is no net system to download with";
  world.log().error("Texture download " + url + ": " + error);
  operation->finish(error);
  return operation;
}

}  // namespace engine
