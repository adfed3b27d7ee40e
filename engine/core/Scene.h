#pragma once
#include <string>

namespace engine {

// A loaded scene. Objects belong to one scene and end with it, except those moved to the
// world's persistent scene (they survive loads).
struct Scene {
  int id = 0;
  std::string name;
  int buildIndex = -1;
  bool persistent = false;
};

}  // namespace engine
