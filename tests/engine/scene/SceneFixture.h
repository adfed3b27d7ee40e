#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/TestComponents.h"

namespace scenetest {

// A world with the test components registered, the test data as its asset folder, and the log
// captured.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    gTrace = &traceLines;
    Survivor::instance = nullptr;
    registerTestComponents(world.registry());
    world.assets().setRoot(dataDir());
    world.log().addSink(log);
  }
  ~SceneFixture() override { gTrace = nullptr; }

  // Loads scene text into a fresh scene named "Test", the way a scene file would be.
  bool loadText(const std::string& text, const std::string& fileName = "scenes/Test.json") {
    auto parsed = loader.parse(text, fileName);
    if (!parsed) return false;
    return loader.instantiate(*parsed, world.createScene("Test"));
  }

  template <class T>
  T& component(const std::string& objectName) {
    engine::GameObject* go = nullptr;
    for (auto* o : world.objects())
      if (o->name() == objectName) go = o;
    EXPECT_NE(go, nullptr) << objectName;
    T* c = go ? go->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << objectName;
    return *c;
  }

  std::vector<std::string> traceLines;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;  // after traceLines: its last calls still have somewhere to go
  engine::SceneLoader loader{world};
};

}  // namespace scenetest
