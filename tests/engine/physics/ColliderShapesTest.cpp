// Each collider's shape follows its fields and its object's pose and scale; scenes can name them.
#include "PhysicsFixture.h"

#include "engine/core/Describe.h"
#include "engine/physics/registerPhysicsComponents.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Casts rays at colliders and compares the distance to the first hit with a value worked out by
// hand, so a wrong size, centre, pose or scale shows up as a shifted number. Each ShapeCase row
// feeds one parameterised test, where build dresses a fresh object at the origin before the ray is
// cast. The later tests edit fields or transforms between syncs, look for the error lines that bad
// setups log, and compare the field names that registered components describe.
struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> build;
  glm::vec3 rayFrom, rayDir;
  float expected;  // distance to the first hit
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// PhysicsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Shapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, RayHitsTheSurfaceWhereTheFieldsPutIt) {
  const ShapeCase& c = GetParam();
  auto& go = object("shape", glm::vec3(0));
  c.build(go);
  // No syncTransforms() comes first, so the query itself has to pick up the collider that was just
  // built.
  auto hit = physics.raycast(c.rayFrom, c.rayDir, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.expected, 2e-3f);
  EXPECT_FALSE(anyError());
}

INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    ::testing::Values(
        ShapeCase{"box", [](GameObject& g) { g.addComponent<BoxCollider>().size = glm::vec3(2, 4, 6); },
                  glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 7.0f},
        ShapeCase{"boxCenterScaled",
                  [](GameObject& g) {
                    g.transform().setLocalScale(glm::vec3(2, 1, 1));
                    auto& b = g.addComponent<BoxCollider>();
                    b.center = glm::vec3(1, 0, 0);  // 2 m along x once scaled
                    // Scaled, the box is 2 wide around x = 2, so its right face is at x = 3 and
                    // the ray from x = 10 travels 7.
                    b.size = glm::vec3(1);
                  },
                  glm::vec3(10, 0, 0), glm::vec3(-1, 0, 0), 7.0f},
        ShapeCase{"boxRotated",
                  [](GameObject& g) {
                    g.transform().setEulerAngles(glm::vec3(0, 90, 0));
                    // The half length of 3 puts the near face at z = -3, 7 from the ray's start;
                    // unrotated, the distance would be 9.5.
                    g.addComponent<BoxCollider>().size = glm::vec3(6, 1, 1);  // long axis now along z
                  },
                  glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 7.0f},
        ShapeCase{"sphereScaledByParent",
                  [](GameObject& g) {
                    g.transform().setLocalScale(glm::vec3(3));
                    g.transform().setPosition(glm::vec3(0, 5, 0));
                    auto& child = g.world().createObject("child", &g);
                    // The parent's scale makes the radius 1.5 around y = 5, so the ray going up
                    // from the origin meets the sphere at 3.5.
                    child.addComponent<SphereCollider>().radius = 0.5f;
                  },
                  glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), 3.5f},
        ShapeCase{"capsuleAlongY",
                  [](GameObject& g) {
                    auto& c = g.addComponent<CapsuleCollider>();
                    c.radius = 0.5f;
                    // The height includes both round ends: the top is at y = 1.5, and 10 - 1.5 =
                    // 8.5.
                    c.height = 3.0f;
                  },
                  glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 8.5f},
        ShapeCase{"capsuleAlongZ",
                  [](GameObject& g) {
                    auto& c = g.addComponent<CapsuleCollider>();
                    c.radius = 0.5f;
                    c.height = 3.0f;
                    // 2 selects the z axis, so the near tip is at z = -1.5.
                    c.direction = 2;
                  },
                  glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 8.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FieldChangesAreSeenAtTheNextSync) {
  auto& go = object("box", glm::vec3(0));
  auto& box = go.addComponent<BoxCollider>();
  box.size = glm::vec3(2);
  // Two writes before one sync: the last one counts, giving a half width of 2 and a hit at 10 - 2
  // = 8.
  box.size = glm::vec3(4);
  physics.syncTransforms();
  auto hit = physics.raycast(glm::vec3(10, 0, 0), glm::vec3(-1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.0f, 2e-3f);
  go.transform().setLocalScale(glm::vec3(0.5f));
  // No frame passes between the two queries, so the test syncs by hand. The size is now 4 * 0.5 =
  // 2 and the face is at x = 1.
  physics.syncTransforms();
  hit = physics.raycast(glm::vec3(10, 0, 0), glm::vec3(-1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 2e-3f);
}

// A collider's world pose is read again only when its transform or one above it changed: each
// kind of change above it is still seen at the next sync, and a change elsewhere is not taken
// for one of its own.
TEST_F(PhysicsTest, ACollidersPoseFollowsEveryChangeAboveIt) {
  auto& block = object("block", glm::vec3(0));
  auto& building = world.createObject("building", &block);
  auto& wall = world.createObject("wall", &building);
  wall.addComponent<BoxCollider>().size = glm::vec3(2, 6, 2);  // a tall wall
  auto& elsewhere = object("elsewhere", glm::vec3(0, 0, 40));
  // Syncs, then measures along the x axis from x = 20; -1 stands for a miss, which no real
  // distance can equal.
  auto distance = [&] {
    physics.syncTransforms();
    auto hit = physics.raycast(glm::vec3(20, 0, 0), glm::vec3(-1, 0, 0), 100.0f);
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 19.0f, 2e-3f);
  // An unrelated object moves, so the wall's face must stay at x = 1.
  elsewhere.transform().setPosition({5, 0, 40});
  EXPECT_NEAR(distance(), 19.0f, 2e-3f);
  block.transform().setPosition({3, 0, 0});  // the grandparent moves
  EXPECT_NEAR(distance(), 16.0f, 2e-3f);
  // The wall's half width doubles to 2 around x = 3, so its face is at x = 5.
  building.transform().setLocalScale(glm::vec3(2));  // the parent grows
  EXPECT_NEAR(distance(), 15.0f, 2e-3f);
  // The height of 6, doubled to 12, now lies along x: the face is at 3 + 6 = 9, and 20 - 9 = 11.
  building.transform().setLocalEulerAngles({0, 0, 90});  // and turns: the wall lies along the ray
  EXPECT_NEAR(distance(), 11.0f, 2e-3f);
  // With false the wall keeps its local pose and jumps to the new parent at z = 40; had it kept
  // its world pose, the ray would still hit it.
  wall.transform().setParent(&elsewhere.transform(), false);  // a new parent, far off the ray
  EXPECT_FLOAT_EQ(distance(), -1.0f);
  elsewhere.transform().setPosition({0, 0, 0});
  // Back to the first distance: no move, scale or turn of the old parents is left over.
  EXPECT_NEAR(distance(), 19.0f, 2e-3f);
}

TEST_F(PhysicsTest, BadShapeFieldsAreAnErrorLineThatNamesTheObject) {
  auto& go = object("crate", glm::vec3(0));
  go.addComponent<BoxCollider>().size = glm::vec3(-2, 2, 2);
  physics.syncTransforms();
  EXPECT_TRUE(capture->containsError("BoxCollider on 'crate'"));
  auto& pole = object("pole", glm::vec3(10, 0, 0));
  pole.addComponent<CapsuleCollider>().direction = 7;
  // The error line is written during a sync, so the pole, added after the first one, needs its
  // own.
  physics.syncTransforms();
  EXPECT_TRUE(capture->containsError("CapsuleCollider on 'pole' has direction 7"));
  // Both still work, with the size made positive and the capsule standing along y.
  auto hit = physics.raycast(glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 2e-3f);
  hit = physics.raycast(glm::vec3(10, 10, 0), glm::vec3(0, -1, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 2e-3f);
}

TEST_F(PhysicsTest, AColliderWithoutAPhysicsWorldIsAnErrorLine) {
  World bare;
  // The fixture's capture listens to another world's log, so this world needs its own sink,
  // attached before the collider is added because the error is logged at that point.
  auto sink = std::make_shared<CaptureSink>();
  bare.log().addSink(sink);
  auto& go = bare.createObject("lonely");
  go.addComponent<SphereCollider>();
  EXPECT_TRUE(sink->containsError("'lonely' has no physics world"));
}

// Lists the names a describe() visit offers.
struct FieldNames : Describer {
  std::vector<std::string> names;
  // The name is copied into a string, as the view need not outlive the call; the order of the
  // calls is kept.
  void visitField(std::string_view name, FieldSlot) override { names.emplace_back(name); }
};

TEST(PhysicsComponents, ScenesCanNameTheComponentsAndTheirFields) {
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  // The vectors are compared element by element, so the order in which describe() offers the
  // fields matters as well as their names.
  const std::vector<std::pair<const char*, std::vector<std::string>>> expected = {
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"MovingBody", {}},
      {"BoxCollider2D", {"isTrigger", "offset", "size"}},
  };
  for (const auto& [name, fields] : expected) {
    const ComponentType* type = registry.find(name);
    ASSERT_NE(type, nullptr) << name;
    auto component = type->create();
    FieldNames visit;
    component->describe(visit);
    EXPECT_EQ(visit.names, fields) << name;
  }
}

}  // namespace
