/*
 * Maps engine textures to GL textures by address and uploads their pictures on demand. get
 * compares an entry's weak reference and revision with the texture it is given and uploads when
 * either differs; sweep and the destructor delete the GL objects, so the context that owns them
 * must be current for these too. Entries do not keep their textures alive.
 */
#include "desktop/TextureCache.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

namespace desktop {

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
}

unsigned int TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
  // The size test keeps the row copy below from reading past the end of a short picture.
  if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
      texture->rgba().size() < static_cast<std::size_t>(texture->width()) * texture->height() * 4)
    return 0;
  Entry& e = entries_[texture.get()];
  if (e.texture.lock() != texture) {  // a new texture at a reused address
    if (e.id) glDeleteTextures(1, &e.id);
    e = Entry{texture, 0, 0};
  }
  // The id is tested too, because a fresh entry's revision 0 may equal the texture's own before
  // anything was uploaded.
  if (e.id && e.revision == texture->revision()) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows come from the top; GL's first row is the bottom, so uv (0,0) samples the bottom left.
  const int w = texture->width(), h = texture->height();
  std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * h * 4);
  // With h = 4, row 0 lands in row 3 and row 3 in row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(texture->rgba().begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
                flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w * 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  e.revision = texture->revision();
  ++uploads_;
  return e.id;
}

void TextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
