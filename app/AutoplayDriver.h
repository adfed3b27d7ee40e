#pragma once
// What the executable needs of a self-playing run: called once before every frame, it says when
// it is done, with an exit code and a line to print.
#include <string>

namespace engine {
class World;
}

namespace app {

class AutoplayDriver {
 public:
  virtual ~AutoplayDriver() = default;
  virtual void beforeFrame(engine::World& world) = 0;
  virtual bool finished() const = 0;
  virtual int exitCode() const = 0;
  virtual const std::string& message() const = 0;
};

}  // namespace app
