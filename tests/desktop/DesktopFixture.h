#pragma once
// Runs a world in a real window (or SDL's offscreen driver) for a few frames and reads the
// screenshot back. Tests skip only when neither a display nor the offscreen driver works.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/Screenshot.h"
#include "desktop/WindowRunner.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace desktop_test {

// Keeps the GL driver libraries loaded to the end of the process. Drivers keep a little memory
// for the life of the process; once unloaded, the leak checker can no longer tell whose it was
// (and the suppressions in LeakSuppressions.cpp cannot name it).
inline void pinGraphicsDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

class DesktopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installEngineSystems(world);
    capture = std::make_shared<engine::CaptureSink>();
    world.log().addSink(capture);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    shotPath = (std::filesystem::temp_directory_path() /
                (std::string("citydays_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid()) + ".png"))
                   .string();
  }
  void TearDown() override {
    // CITYDAYS_KEEP_SCREENSHOTS=1 leaves the pictures in the temp folder to look at.
    if (std::getenv("CITYDAYS_KEEP_SCREENSHOTS")) return;
    std::error_code ec;
    std::filesystem::remove(shotPath, ec);
  }

  // Runs `frames` frames at `w`x`h` and loads the last one into `shot`. False (and the test
  // skipped) when no window can be opened at all.
  bool run(int frames = 2, int w = 320, int h = 180) {
    desktop::WindowOptions o = options;
    o.beforeFrame = [user = options.beforeFrame](engine::World& w, int frame) {
      if (frame == 0) pinGraphicsDrivers();
      if (user) user(w, frame);
    };
    o.width = w;
    o.height = h;
    o.frames = frames;
    o.screenshot = shotPath;
    report = desktop::runWindowed(world, o);
    if (report.result == desktop::RunResult::NoDisplay && !offscreenTried()) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      report = desktop::runWindowed(world, o);
    }
    if (report.result == desktop::RunResult::NoDisplay) return false;
    EXPECT_EQ(report.result, desktop::RunResult::Finished) << report.error;
    std::string error;
    EXPECT_TRUE(desktop::readPng(shotPath, shot, error)) << error;
    return shot.width > 0;
  }

  static bool offscreenTried() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return d && std::string(d) == "offscreen";
  }

  engine::Camera& addCamera(glm::vec3 position, glm::vec3 euler, engine::Color background) {
    engine::GameObject& o = world.createObject("camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    auto& cam = o.addComponent<engine::Camera>();
    cam.backgroundColor = background;
    return cam;
  }

  engine::ShapeRenderer& addShape(engine::Primitive p, glm::vec3 position, engine::Color color, bool lit = false,
                                 glm::vec3 scale = glm::vec3(1.0f)) {
    engine::GameObject& o = world.createObject("shape");
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& m = o.addComponent<engine::ShapeRenderer>();
    m.primitive = p;
    m.color = color;
    m.lit = lit;
    return m;
  }

  // The pixel under a screen point given with the origin at the bottom left.
  const std::uint8_t* pixelAt(glm::vec2 bottomLeft) const {
    const int x = static_cast<int>(bottomLeft.x);
    const int y = shot.height - 1 - static_cast<int>(bottomLeft.y);
    return shot.at(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1));
  }

  engine::World world;
  std::shared_ptr<engine::CaptureSink> capture;
  desktop::WindowOptions options;
  desktop::RunReport report;
  desktop::Image shot;
  std::string shotPath;
};

#define RUN_OR_SKIP(...)                                                           \
  do {                                                                             \
    if (!run(__VA_ARGS__)) {                                                       \
      if (report.result == desktop::RunResult::NoDisplay)                          \
        GTEST_SKIP() << "no display and no offscreen driver: " << report.error;    \
      FAIL() << "no screenshot";                                                   \
    }                                                                              \
  } while (0)

inline ::testing::AssertionResult colourNear(const std::uint8_t* p, engine::Color c, int tolerance = 10) {
  const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                       static_cast<int>(c.b * 255 + 0.5f)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                                           << ") is not (" << want[0] << "," << want[1] << "," << want[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace desktop_test
