// The queries a character controller moves by: rays, capsule sweeps and overlaps.
#include <array>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float kTol = 2e-3f;

class Queries : public PhysicsTest {
 protected:
  Queries() {
    // A wall whose near face is at x = 5, a floor whose top is at y = 0, and a trigger in between.
    wall = &solidBox("wall", glm::vec3(5.5f, 2, 0), glm::vec3(1, 4, 10));
    floor = &solidBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    volume("trigger", glm::vec3(2.5f, 1, 0), glm::vec3(1, 2, 2));
  }
  GameObject& solidBox(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    auto& go = object(name, at);
    go.addComponent<BoxCollider>().size = size;
    return go;
  }
  GameObject* wall = nullptr;
  GameObject* floor = nullptr;
};

TEST_F(Queries, RaycastHitsTheWallAndSkipsTriggers) {
  auto hit = physics.raycast(glm::vec3(0, 1, 0), glm::vec3(2, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), wall);
  EXPECT_NEAR(hit->distance, 5.0f, kTol);
  EXPECT_NEAR(hit->point.x, 5.0f, kTol);
  EXPECT_NEAR(hit->normal.x, -1.0f, kTol);

  QueryFilter withTriggers;
  withTriggers.hitTriggers = true;
  auto trig = physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f, withTriggers);
  ASSERT_TRUE(trig);
  EXPECT_EQ(trig->collider->gameObject().name(), "trigger");
  EXPECT_NEAR(trig->distance, 2.0f, kTol);
}

TEST_F(Queries, RaycastStopsAtMaxDistanceAndHonoursTheLayerMask) {
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 4.9f));
  wall->setLayer(12);
  physics.syncTransforms();
  QueryFilter notWalls;
  notWalls.layerMask = kAllLayers & ~(1u << 12);
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f, notWalls));
  QueryFilter onlyWalls;
  onlyWalls.layerMask = 1u << 12;
  EXPECT_TRUE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f, onlyWalls));
}

TEST_F(Queries, CapsuleCastFindsTheFirstSolidHit) {
  // A standing capsule: radius 0.5, end-sphere centres 0.5 and 1.5 above the floor.
  const glm::vec3 p0(0, 0.55f, 0), p1(0, 1.5f, 0);
  auto hit = physics.capsuleCast(p0, p1, 0.5f, glm::vec3(1, 0, 0), 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), wall);
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 0.01f);
  EXPECT_NEAR(hit->point.x, 5.0f, 0.01f);
  EXPECT_FALSE(physics.capsuleCast(p0, p1, 0.5f, glm::vec3(1, 0, 0), 4.0f));
  EXPECT_FALSE(physics.capsuleCast(p0, p1, 0.5f, glm::vec3(-1, 0, 0), 15.0f));
}

TEST_F(Queries, SphereCastDownFindsTheGround) {
  auto hit = physics.sphereCast(glm::vec3(0, 2, 0), 0.5f, glm::vec3(0, -1, 0), 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), floor);
  EXPECT_NEAR(hit->distance, 1.5f, 0.01f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 0.01f);
}

TEST_F(Queries, TheCallersOwnCollidersAreIgnoredWhenAsked) {
  auto& me = walker("me", glm::vec3(0, 1, 0));
  auto& hand = world.createObject("hand", &me);
  hand.addComponent<SphereCollider>().radius = 0.2f;
  QueryFilter self;
  self.ignore = &me;
  auto hit = physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f, self);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), wall);
  auto own = physics.raycast(glm::vec3(-3, 1, 0), glm::vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->collider->gameObject().name(), "me");
  EXPECT_EQ(physics.overlapSphere(glm::vec3(0, 1, 0), 0.1f, self), std::vector<Collider*>{});
}

TEST_F(Queries, OverlapsListSolidCollidersOnly) {
  // Pressed 0.2 into the wall, standing on the floor (touching it), inside the trigger's reach.
  const glm::vec3 p0(4.7f, 0.5f, 0), p1(4.7f, 1.5f, 0);
  auto found = physics.overlapCapsule(p0, p1, 0.5f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"wall", "floor"}));
  EXPECT_TRUE(physics.checkCapsule(p0, p1, 0.5f));
  EXPECT_FALSE(physics.checkCapsule(glm::vec3(0, 1, 5), glm::vec3(0, 2, 5), 0.5f));
  QueryFilter withTriggers;
  withTriggers.hitTriggers = true;
  EXPECT_EQ(physics.overlapSphere(glm::vec3(2.5f, 1, 0), 0.2f, withTriggers).size(), 1u);
  EXPECT_TRUE(physics.overlapSphere(glm::vec3(2.5f, 1, 0), 0.2f).empty());
}

TEST_F(Queries, PenetrationsSayWhichWayAndHowFarToPushOut) {
  const glm::vec3 p0(4.7f, 0.7f, 0), p1(4.7f, 1.5f, 0);
  auto pens = physics.capsulePenetrations(p0, p1, 0.5f);
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(&pens[0].collider->gameObject(), wall);
  EXPECT_NEAR(pens[0].direction.x, -1.0f, 0.01f);
  EXPECT_NEAR(pens[0].depth, 0.2f, 0.01f);
  const glm::vec3 out = pens[0].direction * (pens[0].depth + 0.01f);
  EXPECT_TRUE(physics.capsulePenetrations(p0 + out, p1 + out, 0.5f).empty());
}

TEST_F(Queries, QueriesSeeMovesOfTheLastSyncAndSyncTransformsCatchesUp) {
  wall->transform().setPosition(glm::vec3(8.5f, 2, 0));
  physics.syncTransforms();
  auto hit = physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.0f, kTol);
  // A new frame syncs by itself before its first query.
  wall->transform().setPosition(glm::vec3(6.5f, 2, 0));
  step();
  hit = physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.0f, kTol);
}

// Queries after a step find colliders where the step left them, also where no box of theirs
// was before: a wall and a moving body carried well away from where they stood.
TEST_F(Queries, QueriesAfterAStepFindCollidersWhereTheyMovedTo) {
  auto& mover = object("mover", glm::vec3(0, 1, -30));
  mover.addComponent<MovingBody>();
  mover.addComponent<SphereCollider>().radius = 0.5f;
  step();
  wall->transform().setPosition(glm::vec3(5.5f, 2, 40));
  mover.transform().setPosition(glm::vec3(3, 1, 60));
  step();
  auto hit = physics.raycast(glm::vec3(0, 1, 40), glm::vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f, kTol);
  hit = physics.raycast(glm::vec3(0, 1, 60), glm::vec3(1, 0, 0), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, kTol);
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f)) << "the wall has gone from here";
  EXPECT_FALSE(physics.raycast(glm::vec3(-3, 1, -30), glm::vec3(1, 0, 0), 100.0f)) << "and so has the mover";
}

TEST_F(Queries, DisabledCollidersAreNotHit) {
  wall->getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f));
  wall->getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_TRUE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), 100.0f));
}

TEST_F(Queries, BadArgumentsAreAnErrorLineAndNoHit) {
  EXPECT_FALSE(physics.capsuleCast(glm::vec3(0), glm::vec3(0, 1, 0), -1.0f, glm::vec3(1, 0, 0), 10.0f));
  EXPECT_TRUE(capture->containsError("radius must be a positive number"));
  EXPECT_FALSE(physics.raycast(glm::vec3(NAN, 0, 0), glm::vec3(1, 0, 0), 10.0f));
  EXPECT_TRUE(capture->containsError("not a finite number"));
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 1, 0), glm::vec3(0), 10.0f));
}

// A caller that asks every frame keeps one buffer: each query empties it first, and a query in a
// later frame sees the colliders where they have moved since.
TEST_F(Queries, AKeptBufferHoldsOnlyTheLatestQuery) {
  std::vector<Collider*> kept;
  const glm::vec3 p0(4.7f, 0.5f, 0), p1(4.7f, 1.5f, 0);
  physics.overlapCapsule(p0, p1, 0.5f, kept);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(&kept[0]->gameObject(), wall);
  physics.overlapCapsule(glm::vec3(0, 1, 5), glm::vec3(0, 2, 5), 0.5f, kept);
  EXPECT_TRUE(kept.empty()) << "open air: nothing left over from the query before";

  // The wall moves over to where the empty query was; the next frame's query finds it there.
  wall->transform().setPosition(glm::vec3(0, 2, 5.8f));
  step();
  physics.overlapCapsule(glm::vec3(0, 1, 5), glm::vec3(0, 2, 5), 0.5f, kept);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(&kept[0]->gameObject(), wall);
  physics.overlapCapsule(p0, p1, 0.5f, kept);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(&kept[0]->gameObject(), floor) << "and no longer where it stood";

  physics.overlapSphere(glm::vec3(0, 1, 5), 0.3f, kept);
  ASSERT_EQ(kept.size(), 1u);
  physics.overlapSphere(glm::vec3(0, 1, 5), -1.0f, kept);
  EXPECT_TRUE(kept.empty()) << "a bad radius is no hit, not the last query's hits";
  EXPECT_TRUE(capture->containsError("radius must be a positive number"));
}

// The penetrations into caller storage: at most as many as it holds, the oldest colliders
// first, and the count of all of them.
TEST_F(Queries, PenetrationsIntoASmallArrayKeepTheOldestAndCountAll) {
  // Pressed into the wall and the floor at once.
  const glm::vec3 p0(4.7f, 0.4f, 0), p1(4.7f, 1.5f, 0);
  std::array<Penetration, 1> one;
  EXPECT_EQ(physics.capsulePenetrations(p0, p1, 0.5f, one), 2u);
  EXPECT_EQ(&one[0].collider->gameObject(), wall);
  EXPECT_NEAR(one[0].depth, 0.2f, 0.01f);
  std::array<Penetration, 4> four;
  ASSERT_EQ(physics.capsulePenetrations(p0, p1, 0.5f, four), 2u);
  EXPECT_EQ(&four[0].collider->gameObject(), wall);
  EXPECT_EQ(&four[1].collider->gameObject(), floor);
  EXPECT_NEAR(four[1].direction.y, 1.0f, 0.01f);
  EXPECT_NEAR(four[1].depth, 0.1f, 0.01f);
  EXPECT_EQ(physics.capsulePenetrations(glm::vec3(0, 1, 5), glm::vec3(0, 2, 5), 0.5f, four), 0u);
}

// Every query shapes the same probe again: each one must see its own size, whatever the query
// before it asked for.
struct ProbeCase {
  const char* name;
  float radius;
  float length;    // between the end spheres' centres; 0 is a sphere
  float distance;  // to the wall's face at x = 5
};

class ProbeSizes : public Queries, public ::testing::WithParamInterface<std::vector<ProbeCase>> {};

TEST_P(ProbeSizes, EachSweepSeesItsOwnSize) {
  for (const ProbeCase& c : GetParam()) {
    const glm::vec3 p0(0, 1.0f, 0), p1(0, 1.0f + c.length, 0);
    auto hit = physics.capsuleCast(p0, p1, c.radius, glm::vec3(1, 0, 0), 20.0f);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.name;
    // Reaches the wall exactly when the sweep said it would.
    const glm::vec3 at(hit->distance - 0.02f, 0, 0), past(hit->distance + 0.02f, 0, 0);
    EXPECT_FALSE(physics.checkCapsule(p0 + at, p1 + at, c.radius, QueryFilter{1u << 0, false, floor})) << c.name;
    EXPECT_TRUE(physics.checkCapsule(p0 + past, p1 + past, c.radius, QueryFilter{1u << 0, false, floor})) << c.name;
  }
}

const ProbeCase kThin{"thin capsule", 0.25f, 1.0f, 4.75f};
const ProbeCase kWide{"wide capsule", 0.9f, 0.5f, 4.1f};
const ProbeCase kSmallSphere{"small sphere", 0.3f, 0.0f, 4.7f};
const ProbeCase kLargeSphere{"large sphere", 0.8f, 0.0f, 4.2f};

INSTANTIATE_TEST_SUITE_P(
    Queries, ProbeSizes,
    ::testing::Values(std::vector<ProbeCase>{kThin, kWide, kThin}, std::vector<ProbeCase>{kWide, kThin, kWide},
                      std::vector<ProbeCase>{kSmallSphere, kLargeSphere, kSmallSphere},
                      std::vector<ProbeCase>{kLargeSphere, kThin, kSmallSphere, kWide}),
    [](const ::testing::TestParamInfo<std::vector<ProbeCase>>& info) {
      std::string name;
      for (const ProbeCase& c : info.param) {
        if (!name.empty()) name += "_then_";
        for (const char* p = c.name; *p; ++p) name += *p == ' ' ? '_' : *p;
      }
      return name;
    });

}  // namespace
