#pragma once
// The scene's last picture, kept in a framebuffer of its own so that frames in which only the
// canvases change copy it back instead of drawing the city again. Needs a current GL context.
#include <glm/vec2.hpp>

namespace desktop {

class Backdrop {
 public:
  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Copies the window's back buffer (the scene just drawn, `screen` pixels) into the backdrop.
  // False when the framebuffer cannot be made; the caller then draws every frame whole.
  bool keep(glm::ivec2 screen);
  // Copies the kept picture into the window's back buffer.
  void show(glm::ivec2 screen) const;

 private:
  unsigned int framebuffer_ = 0;
  unsigned int colour_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace desktop
