/*
 * Steps a World through fixed 1/60 s frames and checks where a path-following component puts its
 * object and which way it faces. The settings are filled in before the first step, because that
 * step starts the follower and places it on the first point. After that the path is covered in one
 * of two ways: by speed, with world.step spending time, or with speed at zero and advance() given
 * an exact distance, which keeps frame rounding out of the expected positions. The parameterized
 * fixture reuses the same L-shaped path for the end modes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/Operations.h"
#include "kit/path/PathFollower.h"

using engine::World;
using kit::PathFollower;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares per component, not by distance. A tolerance of 0.0f demands equality, which some
// callers use to prove that nothing moved.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class PathFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override { world.log().addSink(log); }

  // An L-shaped path: 10 m along +x, then 10 m along +z.
  PathFollower& makeFollower(PathFollower::EndMode mode = PathFollower::EndMode::Loop, float speed = 2.0f) {
    auto& go = world.createObject("walker");
    auto& f = go.addComponent<PathFollower>();
    f.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    f.endMode = mode;
    f.speed = speed;
    return f;
  }
  void run(float seconds) {
    // Rounds to the nearest frame: a float quotient such as 29.99 would lose a frame if truncated.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  World world;
};

TEST_F(PathFollowerTest, WalksAtItsSpeedFacingTheWayItGoes) {
  auto& f = makeFollower();
  world.step(kFrame);  // start: placed on the first point, first move
  run(1.0f);
  const glm::vec3 p = f.transform().position();
  // The starting step moves too, so 61 frames at 2 m/s give 2.033 m, not 2.
  EXPECT_NEAR(p.x, 2.0f + 2.0f * kFrame, 1e-3f);
  expectNear(f.transform().forward(), {1, 0, 0});
  // About 12 m walked in total, so 2 m past the corner at x = 10.
  run(5.0f);  // past the corner: now heading +z
  expectNear(f.transform().forward(), {0, 0, 1});
  EXPECT_NEAR(f.transform().position().x, 10.0f, 1e-3f);
}

TEST_F(PathFollowerTest, PausedMidSegmentResumesFromTheSamePoint) {
  auto& f = makeFollower();
  world.step(kFrame);
  run(1.5f);
  f.pause();
  const glm::vec3 stopped = f.transform().position();
  ASSERT_GT(stopped.x, 2.5f);
  ASSERT_LT(stopped.x, 3.5f);
  // While paused someone else may turn it (a pedestrian looks at the player); that sticks.
  f.transform().lookAt(stopped + glm::vec3(0, 0, -1));
  run(2.0f);
  // Zero tolerance: a paused follower may not nudge the position at all.
  expectNear(f.transform().position(), stopped, 0.0f);
  expectNear(f.transform().forward(), {0, 0, -1});
  EXPECT_TRUE(f.isPaused());
  f.resume();
  run(0.5f);
  // Half a second at 2 m/s is 1 m; the two paused seconds must not be made up for.
  expectNear(f.transform().position(), stopped + glm::vec3(1.0f, 0, 0));
  expectNear(f.transform().forward(), {1, 0, 0});
}

TEST_F(PathFollowerTest, PauseAndResumeAreBindableOperations) {
  auto& f = makeFollower();
  world.step(kFrame);
  ASSERT_TRUE(engine::invokeOperation(f, "Pause"));
  EXPECT_TRUE(f.isPaused());
  ASSERT_TRUE(engine::invokeOperation(f, "Resume"));
  EXPECT_FALSE(f.isPaused());
}

// One row of the end-mode table: the distance to advance from the first point, then the expected
// position, target index and finished flag.
struct EndCase {
  const char* name;
  PathFollower::EndMode mode;
  float distance;
  glm::vec3 position;
  std::size_t target;
  bool finished;
};

class PathEndModes : public PathFollowerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEndModes, AdvancePastTheEnd) {
  const EndCase& c = GetParam();
  // Speed 0 keeps the starting step from using up path, so c.distance is the whole distance
  // travelled.
  auto& f = makeFollower(c.mode, 0.0f);
  world.step(kFrame);  // start
  f.advance(c.distance);
  expectNear(f.transform().position(), c.position);
  EXPECT_EQ(f.targetIndex(), c.target);
  EXPECT_EQ(f.finished(), c.finished);
}

// Looping closes the path with a diagonal from (10, 0, 10) to the origin. Of 25 m, 20 cover the L
// and 5 go down that diagonal, about 3.54 m on each axis.
const float kDiag = 5.0f / std::sqrt(2.0f);
// Stop drops the 5 m left over at the end. PingPong at 25 m has come 5 m back, to z = 5; at 43 m
// it has gone 20 out and 20 home, and is 3 m out again.
INSTANTIATE_TEST_SUITE_P(
    Modes, PathEndModes,
    ::testing::Values(EndCase{"StopHaltsOnTheLastPoint", PathFollower::EndMode::Stop, 25.0f, {10, 0, 10}, 2, true},
                      EndCase{"LoopGoesBackToTheFirst", PathFollower::EndMode::Loop, 25.0f,
                              {10 - kDiag, 0, 10 - kDiag}, 0, false},
                      EndCase{"PingPongTurnsBack", PathFollower::EndMode::PingPong, 25.0f, {10, 0, 5}, 1, false},
                      EndCase{"PingPongComesHomeAndOutAgain", PathFollower::EndMode::PingPong, 43.0f,
                              {3, 0, 0}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathFollowerTest, FollowsWaypointTransformsAsTheyMove) {
  auto& a = world.createObject("a");
  auto& b = world.createObject("b");
  b.transform().setPosition({0, 0, 4});
  auto& go = world.createObject("car");
  auto& f = go.addComponent<PathFollower>();
  f.waypoints = {engine::Ref<engine::Transform>(a.transform()), engine::Ref<engine::Transform>(b.transform())};
  f.speed = 0.0f;
  f.endMode = PathFollower::EndMode::Stop;
  world.step(kFrame);
  // Moved after the start, so reaching (1, 0, 0) proves that the waypoint's position is read live;
  // a copy taken at the start would lead along +z.
  b.transform().setPosition({4, 0, 0});
  f.advance(1.0f);
  expectNear(go.transform().position(), {1, 0, 0});
  // A destroyed waypoint holds the follower where it is.
  world.destroy(b);
  world.step(kFrame);
  // Sampled after the step, so the comparison covers advance() alone.
  const glm::vec3 before = go.transform().position();
  f.advance(1.0f);
  expectNear(go.transform().position(), before);
}

TEST_F(PathFollowerTest, NoWaypointsIsAnErrorLineAndNoMovement) {
  auto& go = world.createObject("lost");
  // Off the origin, so a follower that snapped to zero would be noticed.
  go.transform().setPosition({1, 2, 3});
  go.addComponent<PathFollower>();
  run(1.0f);
  EXPECT_TRUE(log->containsError("PathFollower on 'lost' has no waypoints"));
  expectNear(go.transform().position(), {1, 2, 3}, 0.0f);
}

TEST_F(PathFollowerTest, TurnSpeedTurnsGradually) {
  auto& f = makeFollower(PathFollower::EndMode::Loop, 0.0f);
  f.turnSpeed = 90.0f;
  world.step(kFrame);
  // The first heading is expected in full after one frame, although 90°/s allows just 1.5° per
  // frame.
  expectNear(f.transform().forward(), {1, 0, 0});
  // Puts it on the corner it was heading for, so the next movement switches to the +z leg.
  f.transform().setPosition({10, 0, 0});
  f.speed = 0.5f;
  // Heading +z now wanted; at 90°/s a quarter turn takes a second.
  run(0.5f);
  const glm::vec3 fwd = f.transform().forward();
  // Yaw measured from +z, in degrees: 90 at the corner, 45 after half a second. The 3° tolerance
  // is two frames of turning.
  EXPECT_NEAR(std::atan2(fwd.x, fwd.z) * 57.29578f, 45.0f, 3.0f);
  // 1.1 s in total exceeds the one second needed, so the turn must have settled without
  // overshooting.
  run(0.6f);
  expectNear(f.transform().forward(), {0, 0, 1}, 1e-2f);
}

}  // namespace
