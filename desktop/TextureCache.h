#pragma once
// GL textures of engine textures, uploaded once and again when a texture's revision changes.
// Entries whose texture is gone are dropped at the next sweep.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Texture.h"

namespace desktop {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL name of the texture (0 for none or an empty picture).
  unsigned int get(const std::shared_ptr<engine::Texture>& texture);
  void sweep();
  std::size_t size() const { return entries_.size(); }
  // Grows with every picture sent to the GL: a frame that uploads draws something new.
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> texture;
    std::uint64_t revision = 0;
    unsigned int id = 0;
  };
  std::unordered_map<const engine::Texture*, Entry> entries_;
  std::uint64_t uploads_ = 0;
};

}  // namespace desktop
