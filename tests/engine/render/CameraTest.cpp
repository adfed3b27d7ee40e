/*
 * Places cameras in a world and checks where known points land in the viewport and on the screen,
 * and which cameras the world picks. Viewport results run from 0 to 1, left to right and bottom to
 * top, with the depth along the view direction in z. Screen results scale these by the camera's
 * pixel rectangle, which comes from its viewport rectangle and the screen size. The fixture sets
 * that size before a test body runs.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // Calls that pass no size, such as pixelRect(), are measured against this one, so changing it
  // moves the expected pixel numbers.
  void SetUp() override { world.app().setScreenSize({1280, 720}); }
  // The camera lives in the fixture's world, so repeated calls leave several side by side. Angles
  // are degrees about x, y and z.
  Camera& makeCamera(const char* name, glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
  World world;
};

struct ViewportCase {
  const char* what;
  glm::vec3 cameraPosition;
  glm::vec3 cameraEuler;
  glm::vec3 target;
  glm::vec3 expected;
};

TEST_F(CameraTest, PerspectiveProjectsToViewport) {
  // 60 degrees vertical: at distance d the half height is d * tan(30deg).
  const float halfH10 = 10.0f * std::tan(glm::radians(30.0f));
  // About 5.77 high and 10.26 wide: the width follows the screen's aspect, so x = 10.26 at depth
  // 10 lands on the right edge, 1.0.
  const float halfW10 = halfH10 * 1280.0f / 720.0f;
  const ViewportCase cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10.0f}},
      {"right edge", {0, 0, 0}, {0, 0, 0}, {halfW10, 0, 10}, {1.0f, 0.5f, 10.0f}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, halfH10, 10}, {0.5f, 1.0f, 10.0f}},
      {"left half way", {0, 0, 0}, {0, 0, 0}, {-halfW10 / 2, 0, 10}, {0.25f, 0.5f, 10.0f}},
      {"camera moved", {3, 2, -5}, {0, 0, 0}, {3, 2, 5}, {0.5f, 0.5f, 10.0f}},
      {"camera turned right", {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {0.5f, 0.5f, 7.0f}},
      {"camera turned right, point on its left", {0, 0, 0}, {0, 90, 0}, {10, 0, halfW10}, {0.0f, 0.5f, 10.0f}},
      {"camera pitched down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10.0f}},
  };
  for (const auto& c : cases) {
    Camera& cam = makeCamera(c.what, c.cameraPosition, c.cameraEuler);
    const glm::vec3 v = cam.worldToViewportPoint(c.target);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f) << c.what;
  }
}

TEST_F(CameraTest, PointBehindHasNegativeDepth) {
  Camera& cam = makeCamera("cam");
  EXPECT_NEAR(cam.worldToViewportPoint({0, 0, -4}).z, -4.0f, 1e-4f);
  EXPECT_NEAR(cam.worldToViewportPoint({0, 0, 0.5f}).z, 0.5f, 1e-4f);
}

TEST_F(CameraTest, OrthographicUsesItsSize) {
  Camera& cam = makeCamera("map", {0, 50, 0}, {90, 0, 0});
  cam.setOrthographic(true);
  // The half width becomes 20 * 1280 / 720, about 35.6, the x that reaches the right edge below.
  cam.viewHalfHeight = 20.0f;
  // Looking down, camera up is world +z and camera right is world +x.
  const glm::vec3 top = cam.worldToViewportPoint({0, 0, 20});
  EXPECT_NEAR(top.x, 0.5f, 1e-4f);
  EXPECT_NEAR(top.y, 1.0f, 1e-4f);
  EXPECT_NEAR(top.z, 50.0f, 1e-3f);
  const glm::vec3 right = cam.worldToViewportPoint({20.0f * 1280 / 720, 0, 0});
  EXPECT_NEAR(right.x, 1.0f, 1e-4f);
  // Depth does not change the size of things.
  EXPECT_NEAR(cam.worldToViewportPoint({10, -30, 0}).x, cam.worldToViewportPoint({10, 0, 0}).x, 1e-5f);
}

TEST_F(CameraTest, ScreenPointFollowsViewportRect) {
  Camera& main = makeCamera("main");
  EXPECT_NEAR(main.worldToScreenPoint({0, 0, 10}).x, 640.0f, 1e-2f);
  EXPECT_NEAR(main.worldToScreenPoint({0, 0, 10}).y, 360.0f, 1e-2f);

  Camera& map = makeCamera("map");
  // Fractions of the screen as x, y, width, height: 0.75 * 1280 = 960 and 0.5 * 720 = 360.
  map.viewportRect = {0.75f, 0.5f, 0.25f, 0.5f};
  const glm::vec4 r = map.pixelRect();
  EXPECT_FLOAT_EQ(r.x, 960.0f);
  EXPECT_FLOAT_EQ(r.y, 360.0f);
  EXPECT_FLOAT_EQ(r.z, 320.0f);
  EXPECT_FLOAT_EQ(r.w, 360.0f);
  const glm::vec3 s = map.worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(s.x, 960.0f + 160.0f, 1e-2f);
  EXPECT_NEAR(s.y, 360.0f + 180.0f, 1e-2f);
  // The map's aspect is its own rectangle's.
  EXPECT_NEAR(map.aspect({1280, 720}), 320.0f / 360.0f, 1e-5f);
}

TEST_F(CameraTest, RectIsClippedToTheScreen) {
  Camera& cam = makeCamera("cam");
  // On a 100 by 100 screen this spans x 50 to 150 and y -50 to 50; clipping leaves 50 to 100 and 0
  // to 50.
  cam.viewportRect = {0.5f, -0.5f, 1.0f, 1.0f};
  const glm::vec4 r = cam.pixelRect({100, 100});
  EXPECT_FLOAT_EQ(r.x, 50.0f);
  EXPECT_FLOAT_EQ(r.y, 0.0f);
  EXPECT_FLOAT_EQ(r.z, 50.0f);
  EXPECT_FLOAT_EQ(r.w, 50.0f);
}

TEST_F(CameraTest, MainPrefersTaggedCameraAndSkipsDisabled) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& a = makeCamera("a");
  a.depth = 1;
  Camera& b = makeCamera("b");
  b.depth = -1;
  // Without a tagged camera the lowest depth wins: -1 beats 1, although a was created first.
  EXPECT_EQ(Camera::main(world), &b);
  a.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(world), &a);
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(world), &b);
  b.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, DrawOrderIsByDepth) {
  Camera& map = makeCamera("map");
  map.depth = 5;
  Camera& main = makeCamera("main");
  main.depth = 0;
  Camera& off = makeCamera("off");
  // The lowest depth of the three, so it would come first if disabled cameras were drawn.
  off.depth = -3;
  off.setEnabled(false);
  const auto order = Camera::drawOrder(world);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &main);
  EXPECT_EQ(order[1], &map);
}

}  // namespace
