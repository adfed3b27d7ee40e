/*
 * Reads image files into textures and sprites. Both loaders registered with the asset store go
 * through loadTextureFile, which reads the whole file and hands the bytes to decodeTexture; the
 * sprite loader then wraps the texture. Failure comes back as a null pointer with the reason in
 * error, to which loadTextureFile adds the file's path.
 */
#include "engine/ui/ImageLoading.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/AssetStore.h"
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Texture> decodeTexture(const std::uint8_t* data, std::size_t size, std::string& error) {
  // stb takes the length as an int, so a larger size has to be refused before the cast below.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
    error = "image data is empty or too large";
    return nullptr;
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  // Textures keep rows from the top, whatever another part of the program asked of stb.
  stbi_set_flip_vertically_on_load_thread(0);
  // The final 4 makes stb deliver RGBA whatever the source holds, so the copy below counts 4 bytes
  // a pixel and ignores channels.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = std::string("image data could not be decoded: ") + (reason ? reason : "unknown reason");
    return nullptr;
  }
  // Widening each side first keeps the product from overflowing int. The pixels belong to stb, so
  // they are copied before being freed.
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(w, h, std::move(rgba));
}

std::shared_ptr<Texture> loadTextureFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "image file " + file.string() + " could not be opened";
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file arrives here with size 0 and is refused by decodeTexture.
  auto texture = decodeTexture(bytes.data(), bytes.size(), error);
  if (!texture) error = "image file " + file.string() + ": " + error;
  return texture;
}

void registerImageLoaders(AssetStore& assets) {
  assets.registerLoader(Texture::kAssetKind, [](const std::filesystem::path& file, std::string& error) {
    return std::shared_ptr<Asset>(loadTextureFile(file, error));
  });
  assets.registerLoader(Sprite::kAssetKind,
                        [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
                          auto texture = loadTextureFile(file, error);
                          if (!texture) return nullptr;
                          return Sprite::fromTexture(std::move(texture));
                        });
}

}  // namespace engine
