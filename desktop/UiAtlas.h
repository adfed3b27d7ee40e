#pragma once
// One GL texture that holds the UI's small pictures: a white patch for plain colour, text
// pictures and small sprite textures, packed in shelves. Keeping them together lets a whole
// canvas draw in one call. When the atlas is full it starts over (everything is re-added on
// demand from its source); when one frame's pictures alone do not fit, it grows, up to
// kMaxSize. A game screen needs about a quarter of the starting size.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace desktop {

class UiAtlas {
 public:
  static constexpr int kStartSize = 1024;
  static constexpr int kMaxSize = 2048;

  struct Region {
    glm::vec2 uvMin;  // top-left in texture coordinates (v runs down the rows)
    glm::vec2 uvMax;
    int width = 0;
    int height = 0;
  };

  UiAtlas();
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  unsigned int texture() const { return texture_; }
  // The white patch, for untextured quads.
  glm::vec2 whiteUv() const;

  const Region* find(const std::string& key);
  // Copies an RGBA picture (rows from the top) into the texture; nullptr when it does not fit
  // even in the largest atlas, or when this atlas is full or too small for it (then `full()` is
  // set until `reset()` or `grow()`).
  const Region* add(const std::string& key, int width, int height, const std::uint8_t* rgba);
  bool full() const { return full_; }
  void reset();
  // Doubles the size (and starts over); false when the atlas is already at kMaxSize.
  bool grow();
  int size() const { return size_; }
  std::size_t entries() const { return regions_.size(); }
  // Grows whenever the texture's content changes (a picture added, the atlas cleared or grown).
  std::uint64_t uploads() const { return uploads_; }

 private:
  void clear();
  unsigned int texture_ = 0;
  int size_ = kStartSize;
  std::vector<std::uint8_t> scratch_;  // one picture with its frame, on its way to the texture
  std::unordered_map<std::string, Region> regions_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool full_ = false;
  std::uint64_t uploads_ = 0;
};

}  // namespace desktop
