#pragma once
// Assets (sprites, clips, fonts) are shared, immutable after loading, and referenced by path.
#include <memory>
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
