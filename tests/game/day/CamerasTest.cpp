// The gameplay cameras: easing to authored viewpoints, and the map's pan and zoom.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/day/CameraViewGamepLay.h"
#include "game/day/MapCamera.h"

namespace {

// Used by the map tests. The viewpoint tests step 0.02 s instead, which gives round fractions: at
// a speed of 25 a step covers 0.02 x 25 = 0.5 of the way.
constexpr float kFrame = 1.0f / 60;

// Steps one frame of exactly one physics step.
void step(engine::World& world) { world.step(0.02f); }

// Two views stand 10 apart along x and face 350 and 10 degrees, so the short turn between them
// crosses zero. The camera starts exactly on the first view, so any movement comes from a later
// MoveToTarget(1).
class ViewpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    engine::GameObject& a = world.createObject("ViewA");
    a.transform().setPosition({0, 10, 0});
    a.transform().setEulerAngles({0, 350, 0});
    engine::GameObject& b = world.createObject("ViewB");
    b.transform().setPosition({10, 10, 0});
    b.transform().setEulerAngles({0, 10, 0});
    engine::GameObject& cam = world.createObject("ViewpointCamera");
    cam.transform().setEulerAngles({0, 350, 0});
    cam.transform().setPosition({0, 10, 0});
    views = &cam.addComponent<game::CameraViewGamepLay>();
    views->views = {&a.transform(), &b.transform()};
    object = &cam;
  }
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  game::CameraViewGamepLay* views = nullptr;
  engine::GameObject* object = nullptr;
};

TEST_F(ViewpointTest, TheFirstViewIsTheOneApproachedAtFirst) {
  // SetUp leaves currentView alone, so it is the component's first frame that picks views[0]. The
  // other viewpoint tests also run this frame before they choose a target.
  step(world);
  EXPECT_EQ(views->currentView.get(), views->views[0].get());
}

TEST_F(ViewpointTest, ASpeedOfZeroNeverMoves) {
  views->transitionSpeed = 0.0f;
  step(world);
  views->MoveToTarget(1);
  for (int i = 0; i < 20; ++i) step(world);
  // Exact equality is intended: a fraction of 0 must leave the position untouched, even after
  // twenty frames.
  EXPECT_EQ(object->transform().position(), glm::vec3(0, 10, 0));
}

TEST_F(ViewpointTest, AStepFractionOfOneOrMoreSnapsToTheView) {
  views->transitionSpeed = 500.0f;  // 0.02 s x 500 = 10, clamped to 1
  step(world);
  views->MoveToTarget(1);
  step(world);
  EXPECT_EQ(object->transform().position(), glm::vec3(10, 10, 0));
  EXPECT_NEAR(object->transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(ViewpointTest, From350To10TurnsThroughTwentyDegrees) {
  views->transitionSpeed = 25.0f;  // half the way per step
  step(world);
  views->MoveToTarget(1);
  step(world);
  // Half of the 20 degrees: 0 (read back as 0 or 360), not 180.
  const float y = object->transform().eulerAngles().y;
  // Folds angles above 180 to negative ones, so 359.9999 reads as -0.0001 and passes. A turn the
  // long way round would stop at 180, which is not folded and fails.
  EXPECT_NEAR(std::fmod(y + 360.0f, 360.0f) > 180.0f ? y - 360.0f : y, 0.0f, 1e-3f);
  EXPECT_NEAR(object->transform().position().x, 5.0f, 1e-4f);
}

TEST(LerpAngle, TakesTheShorterWayRound) {
  // The result is not wrapped back into one turn: from 350 the short way to 10 is +20, and half of
  // that gives 360. In the last case the target is two whole turns away, so the difference counts
  // as 0 and the angle stays at 90.
  EXPECT_FLOAT_EQ(game::CameraViewGamepLay::lerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(game::CameraViewGamepLay::lerpAngle(10, 350, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(game::CameraViewGamepLay::lerpAngle(0, 90, 2.0f), 90.0f) << "the fraction is clamped";
  EXPECT_FLOAT_EQ(game::CameraViewGamepLay::lerpAngle(90, 90 + 720, 0.5f), 90.0f);
}

TEST_F(ViewpointTest, AViewThatIsNotThereIsAnErrorLineAndChangesNothing) {
  step(world);
  // With two views the valid indexes are 0 and 1. One index past the end and one negative cover
  // both sides, and each must log its own error line.
  views->MoveToTarget(7);
  views->MoveToTarget(-1);
  EXPECT_EQ(views->currentView.get(), views->views[0].get());
  int errors = 0;
  for (const auto& l : log->lines()) errors += l.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 2);
}

class MapCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& parent = world.createObject("Player");
    parent.transform().setPosition({100, 0, 40});
    engine::GameObject& rig = world.createObject("MapRig", &parent);
    camera = &rig.addComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->viewHalfHeight = 20.0f;
    // Starts switched off so that ShowMap() can be seen to switch it on. The map component still
    // runs its frames meanwhile, as the panning tests rely on.
    camera->setEnabled(false);
    map = &rig.addComponent<game::MapCamera>();
    map->mapCamera = camera;
    map->sensitivity = 2.0f;
    rig_ = &rig;
    // The first frame places the rig and copies the camera's size into zoomCurretnValue, so the
    // camera and its size have to be set before it.
    world.step(kFrame);
  }
  // Sets both numbers because the component keeps its own copy from the first frame; changing only
  // the camera would leave the two out of step.
  void sizeFrom(float size) {
    camera->viewHalfHeight = size;
    map->zoomCurretnValue = size;
  }
  engine::World world;
  engine::Camera* camera = nullptr;
  game::MapCamera* map = nullptr;
  engine::GameObject* rig_ = nullptr;
};

TEST_F(MapCameraTest, StandsFiftyAboveItsParentAndTakesTheCamerasSize) {
  EXPECT_EQ(rig_->transform().localPosition(), glm::vec3(0, 50, 0));
  EXPECT_EQ(rig_->transform().position(), glm::vec3(100, 50, 40));
  EXPECT_EQ(map->zoomCurretnValue, 20.0f);
}

TEST_F(MapCameraTest, ZoomStopsAtTheUpperBound) {
  // ZoomIn raises the number. From 49 it takes the value to the bound of 50 while the camera stays
  // at 49, and a further press changes nothing. The first ZoomOut brings the value back to 49,
  // which the camera already has, so the size changes to 48 on the second.
  sizeFrom(49);
  map->ZoomIn();
  EXPECT_EQ(map->zoomCurretnValue, 50.0f);
  EXPECT_EQ(camera->viewHalfHeight, 49.0f);
  map->ZoomIn();
  EXPECT_EQ(map->zoomCurretnValue, 50.0f) << "presses past the bound are not banked";
  map->ZoomOut();
  EXPECT_EQ(map->zoomCurretnValue, 49.0f);
  EXPECT_EQ(camera->viewHalfHeight, 49.0f);
  map->ZoomOut();
  EXPECT_EQ(camera->viewHalfHeight, 48.0f) << "the first press back moves the size";
}

TEST_F(MapCameraTest, ZoomStopsAtTheLowerBound) {
  // The mirror case at 5: the value reaches the bound while the camera stays at 6. The first
  // ZoomIn returns the value to 6 and the second moves the camera to 7.
  sizeFrom(6);
  map->ZoomOut();
  EXPECT_EQ(map->zoomCurretnValue, 5.0f);
  EXPECT_EQ(camera->viewHalfHeight, 6.0f);
  map->ZoomOut();
  EXPECT_EQ(map->zoomCurretnValue, 5.0f);
  map->ZoomIn();
  EXPECT_EQ(camera->viewHalfHeight, 6.0f);
  map->ZoomIn();
  EXPECT_EQ(camera->viewHalfHeight, 7.0f);
}

TEST_F(MapCameraTest, TheAxesPanAlongTheParentsFrame) {
  // Map X moves the rig along negative z and Map Y along x, each by axis times sensitivity per
  // frame: 1 x 2 gives z = -2, and -0.5 x 2 gives x = -1. The offsets add up in map->x and map->y,
  // so z keeps its -2 after Map X returns to 0.
  world.input().setAxis("Map X", 1.0f, "test");
  world.step(kFrame);
  EXPECT_EQ(rig_->transform().localPosition(), glm::vec3(0, 50, -2));
  world.input().setAxis("Map X", 0.0f, "test");
  world.input().setAxis("Map Y", -0.5f, "test");
  world.step(kFrame);
  EXPECT_EQ(rig_->transform().localPosition(), glm::vec3(-1, 50, -2));
  EXPECT_EQ(map->x, 2.0f);
  EXPECT_EQ(map->y, -1.0f);
}

TEST_F(MapCameraTest, ShowingTheMapRecentresItAndClosingItStopsTheCamera) {
  world.input().setAxis("Map Y", 1.0f, "test");
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  // The axis is released before ShowMap(), or the next frame would pan away from the centre again.
  // The camera is enabled at once, but the new position is checked only after a frame.
  world.input().setAxis("Map Y", 0.0f, "test");
  map->ShowMap();
  EXPECT_TRUE(camera->enabled());
  world.step(kFrame);
  EXPECT_EQ(rig_->transform().localPosition(), glm::vec3(0, 50, 0));
  world.input().setAxis("Map X", -1.0f, "test");
  world.step(kFrame);
  world.input().setAxis("Map X", 0.0f, "test");
  map->FindCurrentLocation();
  world.step(kFrame);
  EXPECT_EQ(rig_->transform().localPosition(), glm::vec3(0, 50, 0));
  map->CloseMap();
  EXPECT_FALSE(camera->enabled());
}

TEST_F(MapCameraTest, SmoothEasesByTheSpeedFraction) {
  map->smooth = true;
  // The fraction applies per frame and is not scaled by the frame time. One frame of Map Y puts
  // the target at x = 2, while the height is already at its target and must not drift.
  map->speed = 0.25f;
  world.input().setAxis("Map Y", 1.0f, "test");
  world.step(kFrame);
  EXPECT_NEAR(rig_->transform().localPosition().x, 0.5f, 1e-5f);  // a quarter of the way to 2
  EXPECT_NEAR(rig_->transform().localPosition().y, 50.0f, 1e-5f);
}

}  // namespace
