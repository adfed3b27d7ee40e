#pragma once
// Downloads a picture by URL off the main thread. The operation finishes on the main thread
// (in the next frame's beginFrame after the worker is done) with a texture or an error text:
//
//   auto download = engine::downloadTexture(world(), url);
//   co_await *download;
//   if (download->error().empty()) image->setTexture(download->texture());
//
// Only http and https are fetched, redirects included. A body over the size limit, a transfer
// over the time limit, an HTTP error status, a network error or a body that is not an image all
// end in an error text (also written to the log as an error line).
#include <memory>
#include <string>

#include "engine/core/Texture.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

class World;

class TextureDownload : public AsyncOperation {
 public:
  explicit TextureDownload(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  // The picture once done without an error; nullptr otherwise.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The HTTP status of the last response, 0 when there was none.
  long httpStatus() const { return httpStatus_; }

 private:
  friend class NetSystem;
  std::string url_;
  std::shared_ptr<Texture> texture_;
  long httpStatus_ = 0;
};

// Starts a download through the world's NetSystem (see engine/net/NetSystem.h). Without one,
// the operation is finished at once with an error text.
std::shared_ptr<TextureDownload> downloadTexture(World& world, std::string url);

}  // namespace engine
