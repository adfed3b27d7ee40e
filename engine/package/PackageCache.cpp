/*
 * Serves package loads in two steps: load() answers from the loaded packages or queues an
 * operation, and beginFrame() reads the queued files on the calling thread. Everything except a
 * cache hit ends in finish(), which logs a failure or stores the package. Failures are not
 * remembered, so a later request for the same pair tries again.
 */
#include "engine/package/PackageCache.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// "file:///a/b" -> "/a/b"; plain paths stay; any other scheme is an error.
bool localPath(const std::string& path, std::string& out, std::string& error) {
  const auto scheme = path.find("://");
  if (scheme == std::string::npos) {
    out = path;
    return true;
  }
  if (path.compare(0, scheme, "file") == 0) {
    out = path.substr(scheme + 3);
    return true;
  }
  error = "resource package " + path + ": only files on this device are loaded";
  return false;
}
}  // namespace

std::shared_ptr<PackageLoad> PackageCache::load(std::string path, int version) {
  auto op = std::make_shared<PackageLoad>(path, version);
  if (!ready_) {
    finish(*op, nullptr, "resource package " + path + ": the download cache is not ready");
    return op;
  }
  if (path.empty()) {
    finish(*op, nullptr, "resource package: the path is empty");
    return op;
  }
  if (auto cached = find(path, version)) {
    op->package_ = std::move(cached);
    op->finish();
    return op;
  }
  // Requests for the same pair before the next frame share one operation, so the file is read
  // once.
  for (const auto& q : queued_)
    if (q->path() == path && q->version() == version) return q;
  queued_.push_back(op);
  return op;
}

std::shared_ptr<const ResourcePackage> PackageCache::find(const std::string& path, int version) const {
  auto it = loaded_.find({path, version});
  return it == loaded_.end() ? nullptr : it->second;
}

void PackageCache::finish(PackageLoad& load, std::shared_ptr<ResourcePackage> package, const std::string& error) {
  if (!package) {
    world_.log().error(error);
    load.finish(error);
    return;
  }
  // Stored before the operation finishes, so that code reacting to the finish can already find()
  // the package.
  loaded_[{load.path(), load.version()}] = package;
  load.package_ = std::move(package);
  load.finish();
}

void PackageCache::beginFrame() {
  // The queue is emptied first: a load() made while these operations finish waits for the next
  // frame and cannot disturb the loop.
  auto queued = std::move(queued_);
  queued_.clear();
  for (const auto& op : queued) {
    std::string error;
    std::string file;
    std::shared_ptr<ResourcePackage> package;
    if (localPath(op->path(), file, error)) package = readPackageFile(file, op->version(), error);
    finish(*op, std::move(package), error);
  }
}

}  // namespace engine
