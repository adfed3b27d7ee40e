// What every desktop test runs with unless the environment says otherwise: GL pinned to 3.3 so
// nothing newer slips into the renderer, and SDL's dummy sound driver (no sound card on build
// machines).
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DesktopEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    ::setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

}  // namespace
