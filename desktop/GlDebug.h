#pragma once
// GL error reporting: a debug-message callback where the context offers one (GL 4.3 or
// KHR_debug), and glGetError polled after every frame everywhere.
#include <cstddef>
#include <string>

namespace engine {
class Log;
}

namespace desktop {

class GlDebug {
 public:
  explicit GlDebug(engine::Log& log);
  ~GlDebug();
  GlDebug(const GlDebug&) = delete;
  GlDebug& operator=(const GlDebug&) = delete;

  bool hasCallback() const { return callback_; }
  // Drains glGetError; each error becomes an error line naming `where`.
  void check(const char* where);
  // GL errors and error-type debug messages seen so far.
  std::size_t errorCount() const { return errors_; }

  void report(const std::string& line, bool isError);

 private:
  engine::Log& log_;
  bool callback_ = false;
  std::size_t errors_ = 0;
};

}  // namespace desktop
