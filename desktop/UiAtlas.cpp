#include "desktop/UiAtlas.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

namespace desktop {

namespace {
constexpr int kPad = 1;
constexpr int kWhite = 4;
constexpr int kClearBand = 64;  // rows cleared per upload
}  // namespace

UiAtlas::UiAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  clear();
}

UiAtlas::~UiAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// The texture is the only copy of the atlas: pictures go straight to it as they are added, so
// the atlas is not kept a second time in ordinary memory (16 MB at 2048 x 2048).
void UiAtlas::clear() {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(size_) * kClearBand * 4, 0);
  for (int y = 0; y < size_; y += kClearBand)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size_, std::min(kClearBand, size_ - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    zeros.data());
  const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhite) * kWhite * 4, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  ++uploads_;
  shelfX_ = kWhite + kPad;
  shelfY_ = 0;
  shelfH_ = kWhite + kPad;
  full_ = false;
}

glm::vec2 UiAtlas::whiteUv() const { return glm::vec2(kWhite * 0.5f / static_cast<float>(size_)); }

bool UiAtlas::grow() {
  if (size_ >= kMaxSize) return false;
  size_ *= 2;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  reset();
  return true;
}

const UiAtlas::Region* UiAtlas::find(const std::string& key) {
  auto it = regions_.find(key);
  return it == regions_.end() ? nullptr : &it->second;
}

const UiAtlas::Region* UiAtlas::add(const std::string& key, int width, int height, const std::uint8_t* rgba) {
  // Each picture gets a one-pixel frame that repeats its edge, so filtering at its border never
  // pulls in a neighbour or the empty space around it.
  const int w = width + 2 * kPad, h = height + 2 * kPad;
  if (width <= 0 || height <= 0 || w > kMaxSize || h > kMaxSize) return nullptr;
  if (w > size_ || h > size_) {  // fits only a bigger atlas
    full_ = true;
    return nullptr;
  }
  if (shelfX_ + w > size_) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h > size_) {
    full_ = true;
    return nullptr;
  }
  scratch_.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kPad, 0, height - 1);
    std::uint8_t* row = &scratch_[static_cast<std::size_t>(y) * w * 4];
    const std::uint8_t* src = rgba + static_cast<std::size_t>(sy) * width * 4;
    std::memcpy(row + kPad * 4, src, static_cast<std::size_t>(width) * 4);
    std::memcpy(row, src, 4);
    std::memcpy(row + (w - 1) * 4, src + (width - 1) * 4, 4);
  }
  // GL's texture row 0 is the atlas's first row, so v runs down the rows.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  ++uploads_;
  Region r;
  r.width = width;
  r.height = height;
  const int x0 = shelfX_ + kPad, y0 = shelfY_ + kPad;
  const float size = static_cast<float>(size_);
  r.uvMin = {static_cast<float>(x0) / size, static_cast<float>(y0) / size};
  r.uvMax = {static_cast<float>(x0 + width) / size, static_cast<float>(y0 + height) / size};
  shelfX_ += w;
  shelfH_ = std::max(shelfH_, h);
  return &(regions_[key] = r);
}

void UiAtlas::reset() {
  regions_.clear();
  clear();
}

}  // namespace desktop
