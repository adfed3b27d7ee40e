/*
 * Serves assets from a cache keyed by kind and path, and runs the kind's registered loader on a
 * miss. The loader must be registered before a file of its kind is requested. Each entry records
 * whether a loader made it, and the sweep drops only those.
 */
#include "engine/core/AssetStore.h"

namespace engine {

std::shared_ptr<Asset> AssetStore::load(std::string_view kind, std::string_view path, std::string& error) {
  const auto key = std::make_pair(std::string(kind), std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.asset;
  auto loader = loaders_.find(key.first);
  if (loader == loaders_.end()) {
    error = "no loader for assets of kind " + key.first + " (asked for " + key.second + ")";
    return nullptr;
  }
  const std::filesystem::path rel(key.second);
  // Normalizing first folds inner steps: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and is refused.
  if (rel.is_absolute() || rel.lexically_normal().string().rfind("..", 0) == 0) {
    error = "asset path " + key.second + " leaves the asset folder";
    return nullptr;
  }
  auto asset = loader->second(resolve(key.second), error);
  // A failure is not cached, so the next request runs the loader again.
  if (!asset) {
    if (error.empty()) error = "could not load " + key.first + " " + key.second;
    return nullptr;
  }
  asset->setPath(key.second);
  cache_[key] = Entry{asset, true};
  return asset;
}

void AssetStore::add(std::string_view kind, std::string_view path, std::shared_ptr<Asset> asset) {
  if (asset) asset->setPath(std::string(path));
  cache_[{std::string(kind), std::string(path)}] = Entry{std::move(asset), false};
}

std::size_t AssetStore::dropUnused() {
  std::size_t dropped = 0;
  // A sprite let go may be the last holder of its picture: sweep until a pass drops nothing.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 means the cache is the only holder left.
      if (it->second.fromFile && it->second.asset.use_count() == 1) {
        it = cache_.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

}  // namespace engine
