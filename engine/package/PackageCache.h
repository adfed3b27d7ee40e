#pragma once
// The download cache for resource packages. load(path, version) returns an operation that ends
// in a following frame with the package or an error text (also an error line in the log).
// Loaded packages stay in memory, cached by path and version: loading the same pair again
// finishes at once with the same package. Paths are files on this device ("/data/.../a.pk" or
// "file:///data/.../a.pk"), as the host hands them over; other schemes are refused.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/package/ResourcePackage.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

class World;

class PackageLoad : public AsyncOperation {
 public:
  PackageLoad(std::string path, int version) : path_(std::move(path)), version_(version) {}
  const std::string& path() const { return path_; }
  int version() const { return version_; }
  // The package once done without an error; nullptr otherwise.
  const std::shared_ptr<const ResourcePackage>& package() const { return package_; }

 private:
  friend class PackageCache;
  std::string path_;
  int version_;
  std::shared_ptr<const ResourcePackage> package_;
};

class PackageCache : public System {
 public:
  explicit PackageCache(World& world) : world_(world) {}

  // Whether the cache can take loads. It is ready once installed; a test or a platform
  // backend may hold it back.
  bool ready() const { return ready_; }
  void setReady(bool ready) { ready_ = ready; }

  std::shared_ptr<PackageLoad> load(std::string path, int version);
  // A package already loaded, or nullptr.
  std::shared_ptr<const ResourcePackage> find(const std::string& path, int version) const;
  std::size_t loadedCount() const { return loaded_.size(); }

  // Reads the files asked for since the last frame.
  void beginFrame() override;

 private:
  void finish(PackageLoad& load, std::shared_ptr<ResourcePackage> package, const std::string& error);
  World& world_;
  bool ready_ = true;
  std::map<std::pair<std::string, int>, std::shared_ptr<const ResourcePackage>> loaded_;
  std::vector<std::shared_ptr<PackageLoad>> queued_;
};

}  // namespace engine
