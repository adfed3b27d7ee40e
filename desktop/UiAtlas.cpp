#include "desktop/UiAtlas.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

namespace desktop {

namespace {
constexpr int kPad = 1;
constexpr int kWhite = 4;
}  // namespace

UiAtlas::UiAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  clearPixels();
}

UiAtlas::~UiAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void UiAtlas::clearPixels() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (int y = 0; y < kWhite; ++y)
    std::memset(&pixels_[static_cast<std::size_t>(y) * kSize * 4], 255, kWhite * 4);
  shelfX_ = kWhite + kPad;
  shelfY_ = 0;
  shelfH_ = kWhite + kPad;
  dirtyMinY_ = 0;
  dirtyMaxY_ = kSize;
  full_ = false;
}

glm::vec2 UiAtlas::whiteUv() const { return glm::vec2(kWhite * 0.5f / kSize); }

const UiAtlas::Region* UiAtlas::find(const std::string& key) {
  auto it = regions_.find(key);
  return it == regions_.end() ? nullptr : &it->second;
}

const UiAtlas::Region* UiAtlas::add(const std::string& key, int width, int height, const std::uint8_t* rgba) {
  // Each picture gets a one-pixel frame that repeats its edge, so filtering at its border never
  // pulls in a neighbour or the empty space around it.
  const int w = width + 2 * kPad, h = height + 2 * kPad;
  if (width <= 0 || height <= 0 || w > kSize || h > kSize) return nullptr;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kSize) {
    full_ = true;
    return nullptr;
  }
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kPad, 0, height - 1);
    std::uint8_t* row = &pixels_[(static_cast<std::size_t>(shelfY_ + y) * kSize + shelfX_) * 4];
    const std::uint8_t* src = rgba + static_cast<std::size_t>(sy) * width * 4;
    std::memcpy(row + kPad * 4, src, static_cast<std::size_t>(width) * 4);
    std::memcpy(row, src, 4);
    std::memcpy(row + (w - 1) * 4, src + (width - 1) * 4, 4);
  }
  Region r;
  r.width = width;
  r.height = height;
  const int x0 = shelfX_ + kPad, y0 = shelfY_ + kPad;
  r.uvMin = {static_cast<float>(x0) / kSize, static_cast<float>(y0) / kSize};
  r.uvMax = {static_cast<float>(x0 + width) / kSize, static_cast<float>(y0 + height) / kSize};
  dirtyMinY_ = std::min(dirtyMinY_, shelfY_);
  dirtyMaxY_ = std::max(dirtyMaxY_, shelfY_ + h);
  shelfX_ += w;
  shelfH_ = std::max(shelfH_, h);
  return &(regions_[key] = r);
}

void UiAtlas::reset() {
  regions_.clear();
  clearPixels();
}

void UiAtlas::flush() {
  if (dirtyMinY_ >= dirtyMaxY_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Whole rows: GL's texture row 0 is the atlas's first row, so v runs down the rows.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kSize, dirtyMaxY_ - dirtyMinY_, GL_RGBA, GL_UNSIGNED_BYTE,
                  &pixels_[static_cast<std::size_t>(dirtyMinY_) * kSize * 4]);
  dirtyMinY_ = kSize;
  dirtyMaxY_ = 0;
}

}  // namespace desktop
