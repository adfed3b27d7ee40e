/*
 * Checks how a target in the world is shown on screen: by a marker with a distance label while it
 * is in view ahead, and by a turning arrow with its own label otherwise. SetUp places a camera at
 * the origin looking along +z, and aimAt moves the target and runs one frame, so the checks read
 * what that frame produced. The arrow's angle comes from the target's position in the camera's own
 * frame, with 3 taken off the forward distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalog.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "tests/game/core/GameplayFixture.h"

namespace {

using game::IntelligentDistanceCalculator;

class PointerTest : public daytest::GameplayFixture {
 protected:
  // Wires up each reference by hand and does not build the registry, so the pointer is tested
  // apart from the day driver.
  void SetUp() override {
    // Fixes the screen size, since the edge check below compares against a height of 720 pixels.
    world.app().setScreenSize({1280, 720});
    auto& eye = object("PlayerCamera");
    camera = &eye.addComponent<engine::Camera>();
    pointer = &object("Pointer").addComponent<IntelligentDistanceCalculator>();
    pointer->playerCamera = eye.transform();
    arrow = &object("Arrow2D");
    pointer->arrow2D_Object = *arrow;
    pointer->arrowImage = object("ArrowImage").addComponent<engine::Image>();
    pointer->destinatonImage = object("Marker").addComponent<engine::Image>();
    pointer->distanceWithArrow_Text = text("ArrowLabel");
    pointer->distanceOnDestination_Text = text("MarkerLabel");
    target = &object("Target");
    pointer->targetDestination = target->transform();
  }

  // The step is needed because moving the target alone does not update the labels and images.
  void aimAt(glm::vec3 position) {
    target->transform().setPosition(position);
    step();
  }
  bool arrowShown() { return pointer->arrowImage->gameObject().activeLocally(); }
  bool markerShown() { return pointer->destinatonImage->gameObject().activeLocally(); }
  bool arrowLabelShown() { return pointer->distanceWithArrow_Text->gameObject().activeLocally(); }
  std::string arrowLabel() { return pointer->distanceWithArrow_Text->text(); }
  std::string markerLabel() { return pointer->distanceOnDestination_Text->text(); }
  // The arrow's local rotation equals Euler (0, 180, angle).
  void expectArrowAngle(float angle) {
    // Lets the engine turn the Euler angles into a rotation, so the test does not repeat its axis
    // order.
    auto& reference = object("Reference").transform();
    reference.setLocalEulerAngles({0.0f, 180.0f, angle});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(arrow->transform().localRotation(), reference.localRotation())), 1.0f, 1e-5f)
        << "angle " << angle;
  }

  engine::Camera* camera = nullptr;
  IntelligentDistanceCalculator* pointer = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(PointerTest, AnOnScreenTargetGetsTheMarkerFiftyPixelsAboveIt) {
  aimAt({0.0f, 0.0f, 10.0f});
  EXPECT_TRUE(markerShown());
  EXPECT_FALSE(arrowShown());
  EXPECT_FALSE(arrowLabelShown());
  EXPECT_EQ(markerLabel(), "10米");
  EXPECT_FLOAT_EQ(pointer->totalDistance, 10.0f);
  const glm::vec3 screen = camera->worldToScreenPoint({0.0f, 0.0f, 10.0f});
  // destinationPosition keeps the plain projected point; the 50 pixels are added only to the
  // marker image, whose z is flattened to 0.
  EXPECT_NEAR(pointer->destinationPosition.x, screen.x, 1e-3f);
  EXPECT_NEAR(pointer->destinationPosition.y, screen.y, 1e-3f);
  const glm::vec3 marker = pointer->destinatonImage->transform().position();
  EXPECT_NEAR(marker.x, screen.x, 1e-3f);
  EXPECT_NEAR(marker.y, screen.y + 50.0f, 1e-3f);
  EXPECT_EQ(marker.z, 0.0f);
}

// A target 100 up and 10 ahead lies far above the view. Leaving by the top edge does not switch to
// the arrow, and the marker is not clamped to the screen.
TEST_F(PointerTest, ATargetAboveTheTopEdgeKeepsTheMarker) {
  aimAt({0.0f, 100.0f, 10.0f});
  EXPECT_TRUE(markerShown());
  EXPECT_FALSE(arrowShown());
  EXPECT_GT(pointer->destinatonImage->transform().position().y, 720.0f);
}

// The limit is tested on the real distance before rounding: 2.9 would round to 3 but stays blank,
// while exactly 3.0 is labelled.
TEST_F(PointerTest, ABlankLabelUnderThreeUnits) {
  aimAt({0.0f, 0.0f, 2.9f});
  EXPECT_TRUE(markerShown());
  EXPECT_EQ(markerLabel(), " ");
  aimAt({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(markerLabel(), "3米");
}

// Rounding halves upwards would give 13 for 12.5; the even neighbour is 12. Values that are not
// halves, such as 12.4 and 2.6, go to the nearest number.
TEST_F(PointerTest, DistancesRoundHalvesToTheEvenNeighbour) {
  aimAt({0.0f, 0.0f, 12.5f});
  EXPECT_EQ(markerLabel(), "12米");
  aimAt({0.0f, 0.0f, 13.5f});
  EXPECT_EQ(markerLabel(), "14米");
  aimAt({0.0f, 0.0f, 12.4f});
  EXPECT_EQ(markerLabel(), "12米");
  EXPECT_EQ(IntelligentDistanceCalculator::roundHalfToEven(2.5f), 2);
  EXPECT_EQ(IntelligentDistanceCalculator::roundHalfToEven(3.5f), 4);
  EXPECT_EQ(IntelligentDistanceCalculator::roundHalfToEven(2.6f), 3);
}

// A label rewritten only when the number changes would keep the old unit here, as the distance
// stays at 10 across the switch.
TEST_F(PointerTest, TheLabelFollowsAChangeOfLanguageAtTheSameDistance) {
  aimAt({0.0f, 0.0f, 10.0f});
  EXPECT_EQ(markerLabel(), "10米");
  ASSERT_TRUE(world.system<engine::TextCatalog>()->setLanguage("en"));
  step();
  EXPECT_EQ(markerLabel(), "10 m");
  ASSERT_TRUE(world.system<engine::TextCatalog>()->setLanguage("zh"));
  aimAt({0.0f, 0.0f, 11.0f});
  EXPECT_EQ(markerLabel(), "11米");
}

TEST_F(PointerTest, ATargetBehindTheCameraTurnsTheArrowAround) {
  aimAt({0.0f, 0.0f, -10.0f});
  EXPECT_TRUE(arrowShown());
  EXPECT_TRUE(arrowLabelShown());
  EXPECT_FALSE(markerShown());
  EXPECT_EQ(arrowLabel(), "10米");
  expectArrowAngle(180.0f);
  aimAt({-0.5f, 0.0f, -10.0f});
  // The forward part is -10 - 3 = -13, which gives about -177.8 degrees, just short of a full half
  // turn.
  expectArrowAngle(std::atan2(-0.5f, -13.0f) * 57.29578f);
}

TEST_F(PointerTest, ATargetOffToTheSideOrTooCloseShowsTheArrow) {
  aimAt({20.0f, 0.0f, 5.0f});
  EXPECT_TRUE(arrowShown());
  EXPECT_FALSE(markerShown());
  // Forward 5 - 3 = 2 against 20 sideways gives about 84.3 degrees; without the 3 it would be
  // about 76.
  expectArrowAngle(std::atan2(20.0f, 2.0f) * 57.29578f);
  EXPECT_EQ(arrowLabel(), std::to_string(std::lround(std::sqrt(425.0f))) + "米");

  aimAt({0.0f, 0.0f, 0.5f});
  EXPECT_TRUE(arrowShown());
  // Half a unit rounds to the even 0. Unlike the marker's label, the arrow's is not blanked under
  // three units.
  EXPECT_EQ(arrowLabel(), "0米");
}

TEST_F(PointerTest, TheArrowAngleIsMeasuredInTheCamerasOwnFrame) {
  pointer->playerCamera->setEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x
  aimAt({0.0f, 0.0f, -10.0f});                                  // to the camera's right... or left
  const glm::vec3 local = pointer->playerCamera->worldToLocalPoint({0.0f, 0.0f, -10.0f});
  EXPECT_TRUE(arrowShown());
  // After the quarter turn the target lies level with the camera and 10 to one side, so the angle
  // is about 106.7 degrees in size, with the sign taken from the camera's transform.
  expectArrowAngle(std::atan2(local.x, local.z - 3.0f) * 57.29578f);
}

TEST_F(PointerTest, WithoutATargetNothingChanges) {
  pointer->targetDestination.reset();
  // Switches both indicators on at once, so a frame that hid either of them without a target would
  // be noticed.
  pointer->arrowImage->gameObject().setActive(true);
  pointer->destinatonImage->gameObject().setActive(true);
  pointer->distanceWithArrow_Text->setText("before");
  step(3);
  EXPECT_TRUE(arrowShown());
  EXPECT_TRUE(markerShown());
  EXPECT_EQ(arrowLabel(), "before");
  EXPECT_EQ(pointer->totalDistance, 0.0f);
  EXPECT_TRUE(log->lines().empty());
}

}  // namespace
