/*
 * Copies the GL back buffer into an opaque, top-down RGBA image and moves such images to and from
 * disk. The capture needs a current GL context; the file functions need none and report failure
 * through their result and `error`.
 */
#include "desktop/Screenshot.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace desktop {

Image readFramebuffer(glm::ivec2 size) {
  Image img;
  img.width = std::max(size.x, 0);
  img.height = std::max(size.y, 0);
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * img.height);
  // `bottomUp` has no gaps between rows. With a pack alignment of 8, a 3-pixel row of 12 bytes
  // would take 16 and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  img.rgba.resize(bottomUp.size());
  // GL returns the bottom row first: at height 3, output row 0 comes from row 2.
  for (int y = 0; y < img.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * (img.height - 1 - y), row,
                img.rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
  // The window has no use for alpha; an opaque picture reads the same everywhere.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "screenshot " + path + ": the frame is empty";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "screenshot " + path + ": cannot write the file";
    return false;
  }
  return true;
}

bool readPng(const std::string& path, Image& image, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 4 forces four channels whatever the file holds, which the `w * h * 4` copy below
  // relies on.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
    return false;
  }
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace desktop
