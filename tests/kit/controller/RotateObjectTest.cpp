/*
 * Checks that kit::RotateObject turns its object by rotationSpeed, in degrees per second for each
 * axis, and only while rotating is set.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/scene/Operations.h"
#include "kit/controller/RotateObject.h"

using controller_test::expectNear;

namespace {

class RotateObjectTest : public controller_test::ControllerTest {};

TEST_F(RotateObjectTest, SpinsByItsSpeedOnlyWhileRotating) {
  auto& wheel = world.createObject("wheel").addComponent<kit::RotateObject>();
  wheel.rotationSpeed = {90, 0, 0};
  wheel.rotating = false;
  run(1.0f);
  expectNear(wheel.transform().forward(), {0, 0, 1});
  wheel.rotating = true;
  run(1.0f);
  // A quarter turn about x.
  const glm::vec3 quarter = engine::quatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1);
  expectNear(wheel.transform().forward(), quarter, 1e-3f);
  wheel.rotating = false;
  run(0.5f);
  expectNear(wheel.transform().forward(), quarter, 1e-3f);
}

TEST_F(RotateObjectTest, KeepsTurningPastAFullCircle) {
  auto& wheel = world.createObject("wheel").addComponent<kit::RotateObject>();
  // rotating is not set here, so the test also relies on it being on by default.
  wheel.rotationSpeed = {0, 0, 360};
  run(1.25f);  // one and a quarter turns about z
  // 1.25 s at 360 degrees is 450, which is 90 past the full circle. A turn about z leaves
  // forward() where it was, so right() is compared.
  const glm::vec3 expected = engine::quatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0);
  expectNear(wheel.transform().right(), expected, 1e-3f);
}

}  // namespace
