#pragma once
// Reading the frame back and writing it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace desktop {

// RGBA, rows from the top, as an image file has them.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // The pixel at x from the left, y from the top.
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Reads the current back buffer (call before the swap) of a framebuffer of `size`.
Image readFramebuffer(glm::ivec2 size);
// false with `error` set when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string& error);
// For tests: false with `error` set when the file is missing or not a picture.
bool readPng(const std::string& path, Image& image, std::string& error);

}  // namespace desktop
