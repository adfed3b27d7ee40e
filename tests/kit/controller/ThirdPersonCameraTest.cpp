#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "kit/controller/CrowdGrid.h"
#include "kit/controller/ThirdPersonCamera.h"

using controller_test::kFrame;

namespace {

glm::vec3 flat(glm::vec3 v) {
  v.y = 0.0f;
  return glm::length(v) > 0.0f ? glm::normalize(v) : v;
}

class ThirdPersonCameraTest : public controller_test::ControllerTest {
 protected:
  ThirdPersonCameraTest() {
    character.setTag("Player");
    auto& camObject = world.createObject("Main Camera");
    camObject.addComponent<engine::Camera>();
    camera = &camObject.addComponent<kit::ThirdPersonCamera>();
    camera->smoothing = 0.0f;
  }
  glm::vec3 pivot() const { return character.transform().position() + glm::vec3(0, camera->height, 0); }

  engine::GameObject& character = world.createObject("Player");
  kit::ThirdPersonCamera* camera = nullptr;
};

TEST_F(ThirdPersonCameraTest, FindsThePlayerAndSitsBehindItAtItsDistanceLookingAtIt) {
  world.step(kFrame);
  ASSERT_EQ(camera->target.get(), &character.transform());
  const glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(glm::length(p - pivot()), camera->distance, 1e-3f);
  EXPECT_LT(p.z, 0.0f);  // behind a character facing +z
  EXPECT_GT(p.y, pivot().y);  // pitched down onto it
  const glm::vec3 toPivot = glm::normalize(pivot() - p);
  EXPECT_GT(glm::dot(camera->transform().forward(), toPivot), 0.999f);
  EXPECT_NE(camera->getComponent<engine::Camera>(), nullptr);
}

TEST_F(ThirdPersonCameraTest, LookInputOrbitsIt) {
  world.step(kFrame);
  setAxis("Mouse X", 1.0f);
  run(0.5f);
  EXPECT_NEAR(camera->currentYaw(), camera->lookSpeed * 0.5f, 2.0f);
  setAxis("Mouse X", 0.0f);
  setAxis("Look X", -1.0f);  // the touch look axis turns it back
  run(0.5f);
  EXPECT_NEAR(std::fmod(camera->currentYaw() + 360.0f, 360.0f), 0.0f, 2.0f);
}

TEST_F(ThirdPersonCameraTest, LockedItStaysBehindTheCharactersFacing) {
  camera->lockCamera = true;
  world.step(kFrame);
  setAxis("Mouse X", 1.0f);
  run(0.5f);
  EXPECT_GT(glm::dot(flat(camera->transform().forward()), character.transform().forward()), 0.999f);
  // The character turns to face +x: the camera swings round behind it.
  character.transform().lookAt(character.transform().position() + glm::vec3(1, 0, 0));
  run(0.1f);
  EXPECT_GT(glm::dot(flat(camera->transform().forward()), glm::vec3(1, 0, 0)), 0.999f);
  EXPECT_LT(camera->transform().position().x, character.transform().position().x);
}

TEST_F(ThirdPersonCameraTest, FollowsAMovingTarget) {
  world.step(kFrame);
  const glm::vec3 offset = camera->transform().position() - character.transform().position();
  character.transform().setPosition({3, 0, 7});
  world.step(kFrame);
  controller_test::expectNear(camera->transform().position() - character.transform().position(), offset);
}

TEST_F(ThirdPersonCameraTest, SmoothingLagsBehindThenCatchesUp) {
  camera->smoothing = 5.0f;
  world.step(kFrame);
  character.transform().lookAt({1, 0, 0});
  camera->lockCamera = true;
  world.step(kFrame);
  EXPECT_GT(camera->currentYaw(), 0.5f);
  EXPECT_LT(camera->currentYaw(), 45.0f);
  run(3.0f);
  EXPECT_NEAR(camera->currentYaw(), 90.0f, 0.5f);
}

TEST_F(ThirdPersonCameraTest, AWallBehindTheCharacterPullsTheCameraIn) {
  box("wall", {0, 2, -2}, {20, 6, 0.5f});  // near face at z = -1.75
  world.step(kFrame);
  const glm::vec3 p = camera->transform().position();
  EXPECT_GT(p.z, -1.75f);
  EXPECT_LT(glm::length(p - pivot()), camera->distance);
  EXPECT_GE(glm::length(p - pivot()), camera->minDistance - 1e-3f);
}

}  // namespace

namespace {

using controller_test::ControllerTest;

class CameraSurroundingsTest : public ThirdPersonCameraTest {};

TEST_F(CameraSurroundingsTest, AWallBesideTheCharacterMovesTheCameraToTheOpenSide) {
  camera->sideRoom = 4.0f;
  camera->maxSideOffset = 1.5f;
  // A house front 1.5 m to the character's left (-x for a character facing +z), open street right.
  box("house", {-1.5f - 0.5f, 3, 0}, {1, 6, 40});
  world.step(kFrame);
  EXPECT_GT(camera->sideOffset(), 1.0f);
  EXPECT_LE(camera->sideOffset(), 1.5f + 1e-3f);
  EXPECT_GT(camera->transform().position().x, 1.0f) << "seen from the street side";
  // It still looks at the character: its pivot is near the middle of the view.
  const glm::vec3 toPivot = glm::normalize(pivot() - camera->transform().position());
  EXPECT_GT(glm::dot(camera->transform().forward(), toPivot), 0.98f);

  // Walls on both sides equally far: straight behind again.
  box("opposite", {1.5f + 0.5f, 3, 0}, {1, 6, 40});
  run(2.0f);
  EXPECT_NEAR(camera->sideOffset(), 0.0f, 0.05f);
}

TEST_F(CameraSurroundingsTest, PeopleWalkingPastBehindTheCharacterDoNotPullTheCameraIn) {
  auto& walker = box("walker", {0, 1, -2.5f}, {0.6f, 1.8f, 0.6f});
  walker.addComponent<engine::MovingBody>();
  box("wall", {0, 2, -6}, {20, 6, 0.5f});  // far enough not to matter at a distance of 4
  world.step(kFrame);
  EXPECT_NEAR(glm::length(camera->transform().position() - pivot()), camera->distance, 1e-3f);
}

TEST_F(CameraSurroundingsTest, FoliageBetweenTheCameraAndTheCharacterIsSeeThroughWhileInTheWay) {
  constexpr int kFoliage = 9;
  camera->fadeLayers = 1 << kFoliage;
  camera->fadeAlpha = 0.25f;
  auto& crown = world.createObject("Crown");
  crown.setLayer(kFoliage);
  crown.transform().setPosition({0, 2.4f, -2.0f});  // right in the line of sight
  auto& leaves = crown.addComponent<engine::SphereCollider>();
  leaves.isTrigger = true;
  leaves.radius = 0.8f;
  auto& look = crown.addComponent<engine::ShapeRenderer>();
  look.color = engine::Color{0.3f, 0.5f, 0.2f, 1.0f};
  world.step(kFrame);
  EXPECT_FLOAT_EQ(look.color.a, 0.25f);

  // The character walks on; the crown is out of the way and gets its colour back.
  character.transform().setPosition({10, 0, 0});
  world.step(kFrame);
  EXPECT_FLOAT_EQ(look.color.a, 1.0f);
  EXPECT_FLOAT_EQ(look.color.g, 0.5f);
}

TEST_F(CameraSurroundingsTest, PeopleInTheWayFadeInAndOutOverTheFadeTime) {
  camera->fadeMovers = true;
  camera->fadeAlpha = 0.2f;
  camera->fadeTime = 0.2f;
  kit::installCrowdGrid(world);  // where the camera finds the people
  world.step(kFrame);  // placed (its first frame fades at once)
  auto& walker = box("walker", {0, 1.5f, -2.0f}, {0.6f, 1.8f, 0.6f});  // between the camera and him
  walker.addComponent<engine::MovingBody>();
  auto& body = walker.addComponent<engine::ShapeRenderer>();
  auto& wallLook = box("wall", {0, 1.5f, 20}, {4, 3, 1}).addComponent<engine::ShapeRenderer>();  // not in the way
  world.step(kFrame);
  EXPECT_LT(body.color.a, 1.0f);
  EXPECT_GT(body.color.a, 0.8f) << "one frame of a fade of 0.2 s";
  run(0.25f);
  EXPECT_FLOAT_EQ(body.color.a, 0.2f);
  EXPECT_FLOAT_EQ(wallLook.color.a, 1.0f) << "what is not in the way keeps its colour";
  walker.transform().setPosition({6, 1, -2});
  world.step(kFrame);
  EXPECT_GT(body.color.a, 0.2f);
  EXPECT_LT(body.color.a, 0.4f);
  run(0.25f);
  EXPECT_FLOAT_EQ(body.color.a, 1.0f);
}

TEST_F(CameraSurroundingsTest, SomeoneRightByTheLensFadesThoughNotInTheLineOfSight) {
  camera->fadeMovers = true;
  camera->fadeNear = 1.5f;
  camera->fadeAlpha = 0.3f;
  kit::installCrowdGrid(world);
  auto& walker = box("walker", {1.0f, 1.5f, -4.0f}, {0.6f, 1.8f, 0.6f});  // beside the camera, 4 m behind him
  walker.addComponent<engine::MovingBody>();
  auto& body = walker.addComponent<engine::ShapeRenderer>();
  world.step(kFrame);
  EXPECT_FLOAT_EQ(body.color.a, 0.3f);
  camera->fadeNear = 0.0f;
  world.step(kFrame);
  EXPECT_FLOAT_EQ(body.color.a, 1.0f);
}

// Trunks and posts fade rather than pull the camera in: in and out again at once for a thin
// obstacle passing behind him would be a jump each way.
TEST_F(CameraSurroundingsTest, ShapesThatFadeNeverPullTheCameraIn) {
  constexpr int kTrees = 9;
  camera->fadeLayers = 1 << kTrees;
  auto& trunk = box("trunk", {0, 1.5f, -2.0f}, {0.4f, 3.0f, 0.4f});
  auto& look = trunk.addComponent<engine::ShapeRenderer>();
  trunk.setLayer(kTrees);
  world.step(kFrame);
  EXPECT_NEAR(glm::length(camera->transform().position() - pivot()), camera->distance, 1e-3f);
  EXPECT_FLOAT_EQ(look.color.a, camera->fadeAlpha);
  trunk.setLayer(0);  // a solid thing of any other kind still brings it in
  world.step(kFrame);
  EXPECT_LT(glm::length(camera->transform().position() - pivot()), 2.0f);
}

// The sideways shift follows the room beside him at most sideSpeed: a house front that appears
// beside him does not swing the view over at once.
TEST_F(CameraSurroundingsTest, TheSidewaysShiftMovesAtMostItsSpeed) {
  camera->sideRoom = 4.0f;
  camera->maxSideOffset = 1.5f;
  camera->smoothing = 50.0f;
  camera->sideSpeed = 1.0f;
  world.step(kFrame);
  box("house", {-1.5f - 0.5f, 3, 0}, {1, 6, 40});
  world.step(kFrame);
  EXPECT_NEAR(camera->sideOffset(), 1.0f * kFrame, 1e-4f);
  run(0.5f);
  EXPECT_NEAR(camera->sideOffset(), 0.5f + kFrame, 0.02f);
  run(2.0f);
  EXPECT_GT(camera->sideOffset(), 1.0f);
}

class NarrowScreenTest : public ThirdPersonCameraTest {
 protected:
  NarrowScreenTest() {
    camera->distance = 5.0f;
    camera->pitch = 14.0f;
    camera->narrowDistance = 8.0f;
    camera->narrowPitch = 8.0f;
    camera->narrowLookAhead = 2.5f;
  }
};

TEST_F(NarrowScreenTest, APortraitScreenStandsItFurtherBackHigherAndLookingAhead) {
  world.app().setScreenSize({1280, 720});
  world.step(kFrame);
  EXPECT_NEAR(glm::length(camera->transform().position() - pivot()), 5.0f, 1e-3f) << "landscape: as authored";

  world.app().setScreenSize({1080, 1920});
  world.step(kFrame);
  const glm::vec3 eye = camera->transform().position();
  EXPECT_NEAR(glm::length(eye - pivot()), 8.0f, 1e-3f);
  EXPECT_NEAR(glm::degrees(std::asin((eye.y - pivot().y) / 8.0f)), 22.0f, 0.01f);
  // It looks at the point 2.5 m ahead of the pivot (the character faces +z).
  const glm::vec3 look = glm::normalize(pivot() + glm::vec3(0, 0, 2.5f) - eye);
  EXPECT_GT(glm::dot(camera->transform().forward(), look), 0.9999f);

  world.app().setScreenSize({1000, 1000});  // a square screen is framed as a landscape one
  world.step(kFrame);
  EXPECT_NEAR(glm::length(camera->transform().position() - pivot()), 5.0f, 1e-3f);
}

class LockedViewTest : public ThirdPersonCameraTest {
 protected:
  LockedViewTest() {
    camera->lockedView = true;
    camera->lockedViewOffset = {3.0f, 1.4f, 2.0f};
    camera->lockedViewTarget = {-3.0f, 1.0f, 0.5f};
    camera->getComponent<engine::Camera>()->fieldOfView = 55.0f;
    world.app().setScreenSize({1280, 720});
  }
  // The angle between the camera's view and the direction to a point, in degrees.
  float offAxis(const glm::vec3& p) const {
    const glm::vec3 to = glm::normalize(p - camera->transform().position());
    return glm::degrees(std::acos(std::clamp(glm::dot(camera->transform().forward(), to), -1.0f, 1.0f)));
  }
};

TEST_F(LockedViewTest, LockedTheCameraTakesItsFramingInTheCharactersFrame) {
  world.step(kFrame);
  camera->lockCamera = true;
  run(1.0f);
  EXPECT_FLOAT_EQ(camera->lockedBlend(), 1.0f);
  controller_test::expectNear(camera->transform().position(), {3.0f, 1.4f, 2.0f});
  EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(-6.0f, -0.4f, -1.5f))), 0.999f);

  // The character turns a quarter to face +x: the framing turns with it.
  character.transform().lookAt({1, 0, 0});
  run(0.1f);
  controller_test::expectNear(camera->transform().position(), {2.0f, 1.4f, -3.0f});
}

TEST_F(LockedViewTest, ItGlidesIntoTheFramingInsteadOfJumping) {
  camera->smoothing = 8.0f;
  world.step(kFrame);
  const glm::vec3 behind = camera->transform().position();
  camera->lockCamera = true;
  world.step(kFrame);
  const glm::vec3 next = camera->transform().position();
  EXPECT_LT(glm::distance(behind, next), 0.2f);
  EXPECT_GT(camera->lockedBlend(), 0.0f);
  EXPECT_LT(camera->lockedBlend(), 0.1f);
  // Unlocked again, it returns to the orbit behind.
  run(1.0f);
  camera->lockCamera = false;
  run(1.0f);
  EXPECT_FLOAT_EQ(camera->lockedBlend(), 0.0f);
  EXPECT_NEAR(glm::length(camera->transform().position() - pivot()), camera->distance, 1e-2f);
}

// While the framing alone shows, the orbit is left alone; unlocked, it comes back from where it
// would have settled, behind the way the character faces now, gliding rather than jumping.
TEST_F(LockedViewTest, UnlockedAfterATurnTheOrbitComesBackBehindTheNewFacing) {
  camera->smoothing = 8.0f;
  world.step(kFrame);
  camera->lockCamera = true;
  run(1.0f);
  ASSERT_FLOAT_EQ(camera->lockedBlend(), 1.0f);
  character.transform().lookAt({1, 0, 0});
  run(0.5f);
  const glm::vec3 framed = camera->transform().position();
  camera->lockCamera = false;
  world.step(kFrame);
  EXPECT_LT(glm::distance(camera->transform().position(), framed), 0.2f);
  run(1.0f);
  EXPECT_FLOAT_EQ(camera->lockedBlend(), 0.0f);
  const glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(glm::length(p - pivot()), camera->distance, 1e-2f);
  EXPECT_LT(p.x, pivot().x - 0.5f * camera->distance) << "behind a character facing +x";
  EXPECT_NEAR(p.z, pivot().z, 0.05f);
}

TEST_F(LockedViewTest, OnANarrowScreenItBacksAwayUntilTheCharacterFitsTheWidth) {
  camera->lockCamera = true;
  world.step(kFrame);
  const float wide = glm::length(camera->transform().position() - pivot());
  const float landscapeOff = offAxis(pivot());

  world.app().setScreenSize({1080, 1920});
  world.step(kFrame);
  const float halfWidth =
      glm::degrees(std::atan(std::tan(glm::radians(55.0f * 0.5f)) * (1080.0f / 1920.0f)));
  EXPECT_LT(offAxis(pivot()), halfWidth - 3.0f) << "the character is inside the portrait picture";
  EXPECT_GT(glm::length(camera->transform().position() - pivot()), wide);
  EXPECT_LT(landscapeOff, 30.0f);
}

TEST_F(LockedViewTest, AWallBetweenTheCharacterAndTheFramingBringsTheCameraInFrontOfIt) {
  box("kiosk", {2.0f, 1.5f, 1.0f}, {0.4f, 3.0f, 3.0f});  // between the pivot and the framing's spot
  camera->lockCamera = true;
  world.step(kFrame);
  EXPECT_LT(camera->transform().position().x, 1.8f - camera->collisionRadius + 1e-3f);
}

}  // namespace
