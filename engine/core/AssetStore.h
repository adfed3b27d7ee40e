#pragma once
// Loads assets by kind and path (relative to the asset folder) and keeps each one once.
// Each subsystem registers the loader of its kinds ("Sprite", "AudioClip", "AnimationClip"...).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

class AssetStore {
 public:
  // Returns the asset, or nullptr with `error` set to a line that names the file.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

  explicit AssetStore(std::filesystem::path root = {}) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  std::filesystem::path resolve(std::string_view relative) const { return root_ / std::string(relative); }

  void registerLoader(std::string kind, Loader loader) { loaders_[std::move(kind)] = std::move(loader); }

  std::shared_ptr<Asset> load(std::string_view kind, std::string_view path, std::string& error);
  template <class T>
  std::shared_ptr<T> load(std::string_view path, std::string& error) {
    return std::dynamic_pointer_cast<T>(load(T::kAssetKind, path, error));
  }
  // Puts an asset made in code under a path, so scenes and tests can refer to it.
  void add(std::string_view kind, std::string_view path, std::shared_ptr<Asset> asset);
  void clear() { cache_.clear(); }
  // Forgets the loaded assets nobody else holds (a later load reads them again from their
  // files); assets put in with add() stay, as nothing could make them again. The number dropped.
  std::size_t dropUnused();
  std::size_t size() const { return cache_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Asset> asset;
    bool fromFile = false;  // loaded by a loader, so it can be loaded again
  };
  std::filesystem::path root_;
  std::map<std::string, Loader> loaders_;
  std::map<std::pair<std::string, std::string>, Entry> cache_;
};

}  // namespace engine
