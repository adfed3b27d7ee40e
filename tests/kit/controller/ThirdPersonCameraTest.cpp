#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "engine/render/Camera.h"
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
