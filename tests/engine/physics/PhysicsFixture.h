#pragma once
// A world with only the physics system, and a recorder that writes every trigger report down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Writes "<object> enter|stay|exit|stay2D <other object>" for each report.
class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string>* trace = nullptr;
  int enters = 0, stays = 0, exits = 0, stays2D = 0;

  void onTriggerEnter(engine::Collider& other) override { note("enter", other.gameObject(), enters); }
  void onTriggerStay(engine::Collider& other) override { note("stay", other.gameObject(), stays); }
  void onTriggerExit(engine::Collider& other) override { note("exit", other.gameObject(), exits); }
  void onTriggerStay2D(engine::Collider2D& other) override { note("stay2D", other.gameObject(), stays2D); }

 private:
  void note(const char* what, const engine::GameObject& other, int& count) {
    ++count;
    if (trace) trace->push_back(gameObject().name() + " " + what + " " + other.name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(world.addSystem<engine::PhysicsWorld>(world)) {
    world.log().addSink(capture);
  }

  // One frame of 0.02 s: exactly one physics step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.step(0.02f);
  }

  engine::GameObject& object(const std::string& name, const glm::vec3& at, const std::string& tag = "Untagged") {
    auto& go = world.createObject(name);
    go.setTag(tag);
    go.transform().setPosition(at);
    return go;
  }
  Recorder& record(engine::GameObject& go) {
    auto& r = go.addComponent<Recorder>();
    r.trace = &trace;
    return r;
  }
  // A static trigger box, as a container volume or a begging spot's entry volume.
  engine::GameObject& volume(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                             const std::string& tag = "Untagged") {
    auto& go = object(name, at, tag);
    auto& box = go.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return go;
  }
  // A character: a solid capsule (radius 0.3, 1.8 high) moving with a body.
  engine::GameObject& walker(const std::string& name, const glm::vec3& at, const std::string& tag = "Untagged") {
    auto& go = object(name, at, tag);
    go.addComponent<engine::MovingBody>();
    auto& capsule = go.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    return go;
  }

  bool anyError() const {
    for (const auto& line : capture->lines())
      if (line.level == engine::LogLevel::Error) return true;
    return false;
  }

  std::vector<std::string> takeTrace() {
    auto out = std::move(trace);
    trace.clear();
    return out;
  }

  std::vector<std::string> trace;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
  engine::World world;
  engine::PhysicsWorld& physics;
};

}  // namespace physics_test
