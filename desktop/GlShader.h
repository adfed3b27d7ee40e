#pragma once
// A linked GL program built from the shared body of a shader with the header of the context
// ("#version 330 core" or "#version 300 es").
#include <string>

namespace desktop {

class GlProgram {
 public:
  GlProgram() = default;
  // On failure `error` holds the compiler's log and the program is empty.
  GlProgram(bool gles, const char* vertexBody, const char* fragmentBody, std::string& error);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned int id() const { return id_; }
  int uniform(const char* name) const;
  explicit operator bool() const { return id_ != 0; }

 private:
  unsigned int id_ = 0;
};

}  // namespace desktop
