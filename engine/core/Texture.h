#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. Renderers upload it and
// re-upload when `revision` changes.
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Texture : public Asset {
 public:
  static constexpr const char* kAssetKind = "Texture";

  Texture() = default;
  Texture(int width, int height, std::vector<std::uint8_t> rgba)
      : width_(width), height_(height), rgba_(std::move(rgba)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  std::uint64_t revision() const { return revision_; }

  void assign(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++revision_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
