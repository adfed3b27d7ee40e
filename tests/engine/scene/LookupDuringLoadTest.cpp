// A scene's components look each other up by type while the scene is being loaded: in awake,
// every object of the scene already exists, whatever order the file lists them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

class Beacon : public Behaviour {
 public:
  std::string label;
  void describe(Describer& d) override { d.field("label", label); }
};

class Seeker : public Behaviour {
 public:
  std::vector<std::string> seen;
  std::string first;
  void awake() override {
    for (Beacon* b : world().findObjectsOfType<Beacon>()) seen.push_back(b->label);
    if (Beacon* b = world().findObjectOfType<Beacon>(true)) first = b->label;
  }
};

class LookupDuringLoadTest : public SceneFixture {
 protected:
  LookupDuringLoadTest() {
    world.registry().add<Beacon>("Beacon");
    world.registry().add<Seeker>("Seeker");
  }
};

TEST_F(LookupDuringLoadTest, AwakeFindsTheWholeSceneInFileOrder) {
  // A beacon of an earlier scene is found too; the list for the type already exists then.
  world.createObject("old").addComponent<Beacon>().label = "old";
  ASSERT_EQ(world.findObjectsOfType<Beacon>().size(), 1u);
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Seeker", "components": [{"type": "Seeker"}]},
    {"name": "A", "components": [{"type": "Beacon", "fields": {"label": "a"}}]},
    {"name": "Off", "active": false, "components": [{"type": "Beacon", "fields": {"label": "off"}}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Beacon", "fields": {"label": "c"}}]}]}
  ]})"));
  auto& seeker = component<Seeker>("Seeker");
  EXPECT_EQ(seeker.seen, (std::vector<std::string>{"old", "a", "c"}));
  EXPECT_EQ(seeker.first, "old");
  EXPECT_EQ(world.findObjectsOfType<Beacon>(true).size(), 4u);
}

}  // namespace
