#pragma once
// Decoding pictures (PNG, JPEG...) into Textures, and the asset loaders of kinds "Texture" and
// "Sprite" (a sprite over the whole picture).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

class AssetStore;

// nullptr with `error` naming the file (or "image data") and the decoder's reason.
std::shared_ptr<Texture> loadTextureFile(const std::filesystem::path& file, std::string& error);
std::shared_ptr<Texture> decodeTexture(const std::uint8_t* data, std::size_t size, std::string& error);

void registerImageLoaders(AssetStore& assets);

}  // namespace engine
