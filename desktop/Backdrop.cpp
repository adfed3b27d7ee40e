/*
 * Blits colour between the window's framebuffer and an offscreen one, with equal rectangles so no
 * pixel is scaled. keep() creates or resizes the storage when needed and fills it; show() copies
 * it back, so it needs an earlier keep() that returned true. Each copy ends with framebuffer 0
 * bound again, so later drawing reaches the window.
 */
#include "desktop/Backdrop.h"

#include <epoxy/gl.h>

namespace desktop {

Backdrop::~Backdrop() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
}

bool Backdrop::keep(glm::ivec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return false;
  if (screen != size_ || !framebuffer_) {
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    if (!colour_) glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // The window's own format (8 bits a channel, alpha included), so the copy back is exact.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screen.x, screen.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A zero size matches no accepted screen, so after an incomplete framebuffer the next call
    // sets the storage up again instead of blitting into it.
    size_ = complete ? screen : glm::ivec2(0);
    if (!complete) return false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void Backdrop::show(glm::ivec2 screen) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
