/*
 * Prepends the context's GLSL header to both shader bodies, links them and manages the program's
 * GL name, where zero stands for empty.
 */
#include "desktop/GlShader.h"

#include <epoxy/gl.h>

namespace desktop {

namespace {

// Returns 0 on failure, after copying the log out and deleting the shader, so the caller has
// nothing to free.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(bool gles, const char* vertexBody, const char* fragmentBody, std::string& error) {
  // A version directive has to come first in the source, so the bodies carry none. GLSL ES
  // fragment shaders have no default float precision.
  const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint vs = compile(GL_VERTEX_SHADER, header + vertexBody, error);
  if (!vs) return;
  GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    // Zeroed so that the source's destructor does not delete the program taken over here.
    other.id_ = 0;
  }
  return *this;
}

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace desktop
