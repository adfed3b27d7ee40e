/*
 * Presses keys in a world with the keyboard axes installed, steps it and reads the named axes. An
 * axis follows the held keys only when the world is stepped, so a change of keys, bindings or
 * stick visibility needs a step before the axis is read. The later tests add an on-screen stick,
 * whose visibility decides whether the keys may drive its axes.
 */
#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "engine/core/World.h"
#include "kit/joystick/KeyboardAxes.h"
#include "kit/joystick/VirtualJoystick.h"
#include "kit/joystick/installJoystick.h"

using engine::Key;
using engine::World;

namespace {

struct KeyCase {
  // Also becomes the generated test's name, so it may hold only letters, digits and underscores,
  // and must be unique in the suite.
  const char* name;
  std::vector<Key> held;
  const char* axis;
  float expected;
};

class KeyboardAxesCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardAxesCases, HeldKeysGiveTheAxis) {
  const KeyCase& c = GetParam();
  World world;
  kit::installJoystick(world);
  for (Key k : c.held) world.input().pressKey(k);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis(c.axis), c.expected);
}

// Opposite keys held together cancel to 0, and the last case makes sure that the walking keys
// leave the map axes alone.
INSTANTIATE_TEST_SUITE_P(
    Defaults, KeyboardAxesCases,
    ::testing::Values(KeyCase{"Nothing", {}, "Horizontal", 0.0f}, KeyCase{"D", {Key::D}, "Horizontal", 1.0f},
                      KeyCase{"A", {Key::A}, "Horizontal", -1.0f},
                      KeyCase{"AAndDCancel", {Key::A, Key::D}, "Horizontal", 0.0f},
                      KeyCase{"ArrowLeft", {Key::Left}, "Horizontal", -1.0f},
                      KeyCase{"W", {Key::W}, "Vertical", 1.0f}, KeyCase{"DownArrow", {Key::Down}, "Vertical", -1.0f},
                      KeyCase{"MapXRight", {Key::L}, "Map X", 1.0f}, KeyCase{"MapXLeft", {Key::J}, "Map X", -1.0f},
                      KeyCase{"MapYUp", {Key::I}, "Map Y", 1.0f}, KeyCase{"MapYDown", {Key::K}, "Map Y", -1.0f},
                      KeyCase{"WDoesNotPanTheMap", {Key::W}, "Map Y", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardAxes, ReleasingAKeyReturnsTheAxisToZero) {
  World world;
  kit::installJoystick(world);
  world.input().pressKey(Key::D);
  world.step(1.0f / 60);
  ASSERT_EQ(world.input().getAxis("Horizontal"), 1.0f);
  world.input().releaseKey(Key::D);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Horizontal"), 0.0f);
}

TEST(KeyboardAxes, OtherSourcesShareTheAxisAndTheStrongestWins) {
  World world;
  kit::installJoystick(world);
  // Set under a source name of its own, "test", this value stands beside the keyboard's. The
  // larger magnitude wins: -0.5 over 0 now, then 1 over -0.5. Adding them would give 0.5 instead.
  world.input().setAxis("Horizontal", -0.5f, "test");
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Horizontal"), -0.5f);
  world.input().pressKey(Key::D);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Horizontal"), 1.0f);
}

TEST(KeyboardAxes, CustomBindingsReplaceTheDefaults) {
  World world;
  auto& axes = kit::installJoystick(world);
  EXPECT_EQ(&axes, &kit::installJoystick(world));
  world.input().pressKey(Key::D);
  world.step(1.0f / 60);
  // D is still held and Horizontal stood at 1 after the last step, so clearing the bindings must
  // also take that value back, not merely stop updating it.
  axes.clearBindings();
  // The second key is the positive one: Num2 alone gives 1.
  axes.bind({"Throttle", Key::Num1, Key::Num2});
  world.input().pressKey(Key::Num2);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(world.input().getAxis("Throttle"), 1.0f);
}

// The keys stand in for an on-screen stick: they walk only while a stick for the axis is shown.
TEST(KeyboardAxes, KeysDriveAStickAxisOnlyWhileTheStickIsShown) {
  World world;
  kit::installJoystick(world);
  auto& stickObject = world.createObject("Stick");
  stickObject.addComponent<kit::VirtualJoystick>();
  world.input().pressKey(Key::W);
  world.input().pressKey(Key::L);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Vertical"), 1.0f);

  // W and L stay held from here on, so the changes in the axes below come from the stick alone.
  stickObject.setActive(false);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Vertical"), 0.0f);
  EXPECT_EQ(world.input().getAxis("Map X"), 1.0f);  // no stick stands for the map

  stickObject.setActive(true);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Vertical"), 1.0f);

  // Gone with its scene, the stick no longer holds the keys back.
  stickObject.setActive(false);
  // The stick is destroyed while hidden, the state in which it holds the keys back. Two steps
  // follow because it is still there during the first one.
  world.destroy(stickObject);
  world.step(1.0f / 60);  // gone at the end of this frame
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Vertical"), 1.0f);
}

TEST(KeyboardAxes, AStickThatTheKeyboardDoesNotStandForLeavesTheKeysAlone) {
  World world;
  kit::installJoystick(world);
  auto& stickObject = world.createObject("Stick");
  // Hidden before the component is added, so that keyboardWhileShown is already set when the
  // component comes to life.
  stickObject.setActive(false);
  stickObject.addComponent<kit::VirtualJoystick>().keyboardWhileShown = false;
  stickObject.setActive(true);  // created now, as a scene would create it
  // With the flag left at its default, a hidden stick would keep D from moving the axis.
  stickObject.setActive(false);
  world.input().pressKey(Key::D);
  world.step(1.0f / 60);
  EXPECT_EQ(world.input().getAxis("Horizontal"), 1.0f);
}

}  // namespace
