// Trigger contacts follow the real shapes, not their bounding boxes: each case puts a mover where
// the boxes overlap but the shapes do not (no report), then where the shapes just overlap.
#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

struct ShapePairCase {
  const char* name;
  std::function<void(GameObject&)> volume;  // added to a static object at the origin
  std::function<void(GameObject&)> mover;   // added to an object with a body
  glm::vec3 apart, touching;
};

void PrintTo(const ShapePairCase& c, std::ostream* os) { *os << c.name; }

class ShapePairs : public PhysicsTest, public ::testing::WithParamInterface<ShapePairCase> {};

TEST_P(ShapePairs, OnlyOverlappingShapesReport) {
  const ShapePairCase& c = GetParam();
  auto& vol = object("volume", glm::vec3(0));
  c.volume(vol);
  auto& mover = object("mover", c.apart);
  mover.addComponent<MovingBody>();
  c.mover(mover);
  auto& rec = record(vol);
  step(2);
  EXPECT_EQ(rec.enters, 0);
  mover.transform().setPosition(c.touching);
  step();
  EXPECT_EQ(rec.enters, 1);
  mover.transform().setPosition(c.apart);
  step();
  EXPECT_EQ(rec.exits, 1);
  EXPECT_FALSE(anyError());
}

auto triggerBox(glm::vec3 size, float yaw) {
  return [=](GameObject& g) {
    g.transform().setEulerAngles(glm::vec3(0, yaw, 0));
    auto& b = g.addComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = true;
  };
}
auto walkerCapsule() {
  return [](GameObject& g) {
    auto& c = g.addComponent<CapsuleCollider>();
    c.radius = 0.3f;
    c.height = 1.8f;
  };
}

INSTANTIATE_TEST_SUITE_P(
    All, ShapePairs,
    ::testing::Values(
        // The turned box's faces are 1 m from its centre along the diagonal.
        ShapePairCase{"capsuleByTurnedBox", triggerBox(glm::vec3(2), 45.0f), walkerCapsule(), glm::vec3(1.25f, 0, 1.25f),
                      glm::vec3(0.85f, 0, 0.85f)},
        ShapePairCase{"sphereBySphere",
                      [](GameObject& g) {
                        auto& s = g.addComponent<SphereCollider>();
                        s.radius = 1.0f;
                        s.isTrigger = true;
                      },
                      [](GameObject& g) { g.addComponent<SphereCollider>().radius = 0.5f; }, glm::vec3(1.3f, 0, 1.3f),
                      glm::vec3(1.0f, 0, 1.0f)},
        // A capsule lying along x, past the corner of a box: its round end misses, then reaches.
        ShapePairCase{"lyingCapsuleByBoxCorner", triggerBox(glm::vec3(2), 0.0f),
                      [](GameObject& g) {
                        auto& c = g.addComponent<CapsuleCollider>();
                        c.radius = 0.5f;
                        c.height = 3.0f;
                        c.direction = 0;
                      },
                      glm::vec3(2.3f, 1.4f, 1.4f), glm::vec3(2.2f, 1.2f, 1.2f)},
        // Two boxes turned against each other, corner to face.
        ShapePairCase{"turnedBoxByBox", triggerBox(glm::vec3(2), 45.0f),
                      [](GameObject& g) { g.addComponent<BoxCollider>().size = glm::vec3(1); },
                      glm::vec3(1.4f, 0, 1.4f), glm::vec3(1.0f, 0, 1.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
