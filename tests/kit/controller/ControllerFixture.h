#pragma once
// A world with physics and animation, a floor, and helpers to build walls and characters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace controller_test {

constexpr float kFrame = 1.0f / 60.0f;

inline void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() : physics(world.addSystem<engine::PhysicsWorld>(world)) {
    engine::installAnimation(world);
    world.log().addSink(log);
  }

  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  // A solid box: `at` is its centre.
  engine::GameObject& box(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    auto& go = world.createObject(name);
    go.transform().setPosition(at);
    go.addComponent<engine::BoxCollider>().size = size;
    return go;
  }
  // A floor whose top is at y = 0.
  engine::GameObject& floor() { return box("floor", {0, -0.5f, 0}, {400, 1, 400}); }

  void setAxis(const std::string& axis, float value) { world.input().setAxis(axis, value, "test"); }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
  engine::PhysicsWorld& physics;
};

}  // namespace controller_test
