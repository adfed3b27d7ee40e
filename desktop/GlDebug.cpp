/*
 * Brings OpenGL errors into the log and counts them, by two routes. In a debug context that
 * supports it, the driver calls onMessage(), which hands each message to report(); in any context,
 * check() polls glGetError at points the caller names. Both add to the same errors_ count, and
 * both need the GL context to be current.
 */
#include "desktop/GlDebug.h"

#include <cstdio>

#include <epoxy/gl.h>

#include "engine/services/Log.h"

namespace desktop {

namespace {

void GLAPIENTRY onMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity, GLsizei length,
                          const GLchar* message, const void* user) {
  if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
  auto* self = static_cast<GlDebug*>(const_cast<void*>(user));
  const bool isError = type == GL_DEBUG_TYPE_ERROR || type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR;
  self->report("GL: " + std::string(message, length > 0 ? static_cast<std::size_t>(length) : std::string(message).size()),
               isError);
}

}  // namespace

GlDebug::GlDebug(engine::Log& log) : log_(log) {
  GLint flags = 0;
  glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
  const bool debugContext = (flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0;
  const bool available = epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug"))
                                               : epoxy_has_gl_extension("GL_KHR_debug");
  if (debugContext && available) {
    glEnable(GL_DEBUG_OUTPUT);
    // Messages then arrive inside the GL call that caused them and on its thread, so report() can
    // change the count without a lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onMessage, this);
    callback_ = true;
  }
  glGetError();  // nothing from context creation counts against the renderer
}

GlDebug::~GlDebug() {
  // The driver holds a plain pointer to this object, which must not outlive it.
  if (callback_) glDebugMessageCallback(nullptr, nullptr);
}

void GlDebug::check(const char* where) {
  // GL can hold several error flags and returns one per call, so they are read until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    ++errors_;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    log_.error(std::string("GL error ") + code + " after " + where);
  }
}

void GlDebug::report(const std::string& line, bool isError) {
  if (isError) {
    ++errors_;
    log_.error(line);
  } else {
    log_.info(line);
  }
}

}  // namespace desktop
