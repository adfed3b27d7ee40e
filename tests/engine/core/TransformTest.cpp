// Transform: parents and children, local and world values, Euler angles, lookAt.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "tests/TestNames.h"

using namespace engine;

namespace {

// The tolerance for lengths, direction components and angles in degrees alike, unless a test
// passes a wider one.
constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// The same rotation, whichever sign the quaternion has.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation. For unit quaternions the dot product is
  // then 1 or -1, so its absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class TransformTest : public ::testing::Test {
 protected:
  World world;
  // Without a parent the object becomes a root, for which local and world values agree.
  Transform& make(const char* name, Transform* parent = nullptr) {
    return world.createObject(name, parent ? &parent->gameObject() : nullptr).transform();
  }
};

TEST_F(TransformTest, EulerDegreesTurnTheDocumentedWay) {
  // +x right, +y up, +z forward: a yaw of 90 turns forward to +x, a pitch of 90 turns it down.
  expectNear(quatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  // Pitch is positive downwards: forward (0, 0, 1) goes to (0, -1, 0).
  expectNear(quatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // A roll of 90 turns right to up.
  expectNear(quatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, EulerDegreesApplyZThenXThenY) {
  // Three different angles, none of them zero, so that applying the axes in another order would
  // give another rotation. The product below applies its rightmost factor first: z, then x, then
  // y.
  const glm::vec3 e(30, 40, 50);
  const glm::quat expected = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
  expectSameRotation(quatFromEuler(e), expected);
}

// One row of the round-trip table, in degrees. The two sides may differ as numbers while standing
// for the same rotation.
struct EulerCase {
  glm::vec3 in;
  glm::vec3 out;  // what comes back, each angle in 0..360
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackInZeroTo360) {
  const EulerCase& c = GetParam();
  const glm::vec3 back = eulerFromQuat(quatFromEuler(c.in));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    // The upper end is excluded: a full turn has to come back as 0, not 360.
    EXPECT_LT(back[i], 360.0f);
  }
  expectNear(back, c.out, 2e-3f);
  // Checks the rotation as well as the numbers, which matters for rows whose angles come back
  // changed.
  expectSameRotation(quatFromEuler(back), quatFromEuler(c.in));
}

// Yaws wrap by whole turns: -90 comes back as 270 and 450 as 90. A pitch of 120 is past the pole,
// so it comes back as 180 - 120 = 60 with yaw and roll each turned by 180.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{0, 90, 0}, {0, 90, 0}}, EulerCase{{0, 180, 0}, {0, 180, 0}},
                      EulerCase{{0, 270, 0}, {0, 270, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{0, 450, 0}, {0, 90, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{45, 45, 45}, {45, 45, 45}}, EulerCase{{0, 0, -10}, {0, 0, 350}},
                      EulerCase{{350, 10, 200}, {350, 10, 200}},
                      // Past the pole the same rotation comes back the other way round.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Straight down: only one of yaw and roll is kept.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{270, 0, 0}, {270, 0, 0}}),
    ([](const auto& info) { const auto& v = info.param.in; return "X" + testnames::fromNumber(v.x) + "Y" + testnames::fromNumber(v.y) + "Z" + testnames::fromNumber(v.z); }));

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
  Transform& parent = make("parent");
  Transform& child = make("child", &parent);
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  child.setLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved
  // by the parent's (10, 0, 0), which gives (12, 0, 0).
  expectNear(child.position(), {12, 0, 0});
  expectNear(child.forward(), {1, 0, 0});
  expectNear(child.worldScale(), {2, 2, 2});
  expectNear(child.eulerAngles(), {0, 90, 0});
  expectNear(child.localEulerAngles(), {0, 0, 0});

  child.setPosition({10, 4, 0});
  // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves the y axis
  // alone, and dividing by the scale of 2 gives (0, 2, 0).
  expectNear(child.localPosition(), {0, 2, 0});
  child.setEulerAngles({0, 0, 0});
  // To face the world's forward under a parent yawed by 90, the child needs a local yaw of -90,
  // read back as 270.
  expectNear(child.localEulerAngles(), {0, 270, 0});
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_TRUE(child.isChildOf(parent));
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
  Transform& t = make("t");
  t.setPosition({1, 2, 3});
  t.setEulerAngles({10, 70, -20});
  // An uneven scale together with a turn makes the order of the steps matter: going back has to
  // undo the move, then the turn, then the scale.
  t.setLocalScale({2, 1, 0.5f});
  const glm::vec3 world(4, -5, 6);
  expectNear(t.localToWorldPoint(t.worldToLocalPoint(world)), world);
  expectNear(t.worldToLocalPoint(t.position()), {0, 0, 0});
  // A point one unit ahead of an unscaled, yawed transform is local (0, 0, 1).
  Transform& u = make("u");
  u.setPosition({5, 0, 5});
  u.setEulerAngles({0, 90, 0});
  expectNear(u.worldToLocalPoint({6, 0, 5}), {0, 0, 1});
  // Directions leave the position out: the transform sits at (5, 0, 5), yet (1, 0, 0) maps
  // straight to (0, 0, 1).
  expectNear(u.worldToLocalDirection({1, 0, 0}), {0, 0, 1});
  expectNear(u.localToWorldDirection({0, 0, 1}), {1, 0, 0});
}

// Points through a chain of turned, unevenly scaled levels land where the chained matrices
// put them, both ways; a level scaled to nothing along an axis still maps points into the world.
TEST_F(TransformTest, PointsThroughAChainAgreeWithItsMatrices) {
  Transform& a = make("a");
  Transform& b = make("b", &a);
  Transform& c = make("c", &b);
  a.setPosition({3, -2, 7});
  a.setEulerAngles({20, 35, -10});
  a.setLocalScale({2, 0.5f, 1.5f});
  b.setLocalPosition({-1, 4, 0.5f});
  b.setLocalEulerAngles({-60, 10, 80});
  b.setLocalScale({0.25f, 3, 1});
  c.setLocalPosition({2, 2, -3});
  c.setLocalEulerAngles({5, -120, 30});
  // The negative y scale mirrors the level, which a turn alone cannot do.
  c.setLocalScale({1, -1, 2});
  // Taken once, before the zero scale below, so it serves the checks of the unchanged chain only.
  const glm::mat4 m = c.localToWorldMatrix();
  for (const glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 9)}) {
    const glm::vec3 world = c.localToWorldPoint(p);
    expectNear(world, glm::vec3(m * glm::vec4(p, 1.0f)), 1e-3f);
    expectNear(c.worldToLocalPoint(world), p, 1e-3f);
  }
  // The matrix is stored by columns, and its fourth column is where the local origin lands in the
  // world.
  expectNear(c.position(), glm::vec3(m[3]), 1e-3f);
  // With a zero scale on x the chain has no inverse, so only the way from local to world is
  // checked here.
  b.setLocalScale({0, 3, 1});
  expectNear(c.localToWorldPoint({1, 1, 1}), glm::vec3(c.localToWorldMatrix() * glm::vec4(1, 1, 1, 1)), 1e-3f);
}

// The world pose stamp moves on whenever the world pose can have changed, and only then.
TEST_F(TransformTest, TheWorldPoseStampMovesOnWithEveryChangeAboveOrAtATransform) {
  Transform& root = make("root");
  Transform& mid = make("mid", &root);
  Transform& leaf = make("leaf", &mid);
  Transform& other = make("other");
  std::uint64_t seen = leaf.worldPoseStamp();
  // Compares the stamp with the last one seen and then remembers it, so each call covers just the
  // changes since the previous call.
  auto movedOn = [&] {
    const std::uint64_t now = leaf.worldPoseStamp();
    const bool moved = now != seen;
    seen = now;
    return moved;
  };
  // An unrelated root moves and the leaf gets the value it already has; neither may touch the
  // leaf's stamp.
  other.setPosition({1, 0, 0});
  leaf.setLocalPosition(leaf.localPosition());  // the value it already has
  EXPECT_FALSE(movedOn());
  root.setPosition({0, 1, 0});
  EXPECT_TRUE(movedOn());
  mid.setLocalScale({2, 2, 2});
  EXPECT_TRUE(movedOn());
  mid.setLocalEulerAngles({0, 30, 0});
  EXPECT_TRUE(movedOn());
  // The leaf had inherited a yaw of 30 from mid, so giving it the world's identity rotation is a
  // real change.
  leaf.setRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(movedOn());
  // The local values are kept, so the leaf's world pose now follows from the other root.
  leaf.setParent(&other, false);
  EXPECT_TRUE(movedOn());
  root.setPosition({0, 5, 0});  // no longer above it
  EXPECT_FALSE(movedOn());
  other.translate({0, 0, 1});
  EXPECT_TRUE(movedOn());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseWhenAsked) {
  Transform& parent = make("parent");
  parent.setPosition({0, 5, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Transform& a = make("a");
  a.setPosition({3, 0, 0});
  a.setEulerAngles({0, 45, 0});
  // Keeping the world pose means new local values: under a parent scaled by 2, a world scale of 1
  // needs a local scale of 0.5.
  a.setParent(&parent, true);
  expectNear(a.position(), {3, 0, 0});
  expectNear(a.eulerAngles(), {0, 45, 0});
  expectNear(a.worldScale(), {1, 1, 1});

  Transform& b = make("b");
  b.setLocalPosition({3, 0, 0});
  b.setParent(&parent, false);
  expectNear(b.localPosition(), {3, 0, 0});
  // Here the local values stay and the world pose changes: (3, 0, 0) is scaled to (6, 0, 0),
  // turned by the yaw to (0, 0, -6) and lifted by 5.
  expectNear(b.position(), {0, 5, -6});

  a.setParent(nullptr, true);
  expectNear(a.position(), {3, 0, 0});
  // Only b is left below the parent, so a was taken off its list of children.
  EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform& a = make("a");
  Transform& b = make("b", &a);
  // b is already below a, so the request is refused and both keep the parents they had. Accepting
  // it would leave a loop that a walk up the parents could not leave.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

struct LookCase {
  glm::vec3 from;
  glm::vec3 target;
};

class LookAtTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetAndUpStaysUp) {
  World world;
  Transform& t = world.createObject("eye").transform();
  t.setPosition(GetParam().from);
  t.lookAt(GetParam().target);
  const glm::vec3 dir = glm::normalize(GetParam().target - GetParam().from);
  expectNear(t.forward(), dir);
  // The right axis stays level exactly when there is no roll.
  EXPECT_NEAR(glm::dot(t.right(), glm::vec3(0, 1, 0)), 0.0f, kEps) << "no roll";
  // Looking straight up or down leaves the up axis horizontal with a y of 0, so the bound has to
  // admit zero and a little rounding.
  EXPECT_GE(t.up().y, -kEps);
}

// In the last two rows the view direction is parallel to the world's up, which therefore cannot
// settle the roll.
INSTANTIATE_TEST_SUITE_P(Table, LookAtTest,
                         ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}}, LookCase{{0, 0, 0}, {5, 0, 0}},
                                           LookCase{{0, 0, 0}, {0, 0, -5}}, LookCase{{1, 2, 3}, {-4, 7, 9}},
                                           LookCase{{0, 0, 0}, {0, 5, 0}}, LookCase{{0, 0, 0}, {0, -5, 0}}),
    ([](const auto& info) { const auto d = info.param.target - info.param.from; return "Towards" + testnames::fromNumber(d.x) + "_" + testnames::fromNumber(d.y) + "_" + testnames::fromNumber(d.z); }));

TEST_F(TransformTest, LookAtUnderARotatedParent) {
  Transform& parent = make("parent");
  // The parent's yaw and roll have to be cancelled in the child's local rotation for its world
  // forward to come out as +z.
  parent.setEulerAngles({0, 90, 30});
  Transform& eye = make("eye", &parent);
  eye.setPosition({1, 1, 1});
  eye.lookAt({1, 1, 10});
  expectNear(eye.forward(), {0, 0, 1});
  eye.lookAt(eye.position());  // no direction: nothing changes
  expectNear(eye.forward(), {0, 0, 1});
}

TEST_F(TransformTest, TranslateMovesInWorldSpace) {
  Transform& parent = make("parent");
  parent.setEulerAngles({0, 90, 0});
  Transform& child = make("child", &parent);
  child.translate({0, 0, 2});
  // A move along the child's own axes would have ended at (2, 0, 0), because the parent's yaw
  // turns forward to +x.
  expectNear(child.position(), {0, 0, 2});
}

}  // namespace
