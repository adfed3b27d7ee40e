// A dereference of an empty or dead Ref stops a build without NDEBUG with a line naming what the
// Ref pointed at. This program is built without NDEBUG whatever the build type.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#ifdef NDEBUG
#error "this test checks what builds without NDEBUG do"
#endif

using namespace engine;

namespace {

class Lamp : public Behaviour {
 public:
  int brightness = 3;
};

// Sets how death tests run and turns on the keeping of names for destroyed objects. The messages
// checked below depend on that switch.
class RefCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if CITYDAYS_TESTS_EMULATED
    GTEST_FLAG_SET(death_test_style, "fast");  // the emulator cannot start the program file again
#else
    // Starts the program afresh for each death test, so the child does not inherit a fork of a
    // process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    setNameDestroyedObjects(true);
  }
  // The switch is not tied to a world, so it is turned off again for whatever runs next.
  void TearDown() override { setNameDestroyedObjects(false); }
};

TEST_F(RefCheckTest, ALiveRefDereferencesAndADeadOneReadsEmptyWithoutStopping) {
  World world;
  GameObject& object = world.createObject("Lamp");
  Ref<Lamp> lamp(object.addComponent<Lamp>());
  EXPECT_EQ(lamp->brightness, 3);
  EXPECT_EQ((*lamp).brightness, 3);
  world.destroyImmediate(object);
  // Asking a dead Ref with get or as a condition is allowed and reads as empty; it is the
  // dereference that stops the program.
  EXPECT_EQ(lamp.get(), nullptr);
  EXPECT_FALSE(lamp);
}

TEST_F(RefCheckTest, ADeadComponentIsNamedWithItsObject) {
  // The world is built inside the statement, so it lives and dies in the child process. The text
  // is a regular expression matched against the child's error output, and the .* leaves open how
  // the component type is spelled.
  EXPECT_DEATH(
      {
        World world;
        GameObject& object = world.createObject("Street lamp");
        Ref<Lamp> lamp(object.addComponent<Lamp>());
        world.destroyImmediate(object);
        [[maybe_unused]] int b = lamp->brightness;
      },
      "a Ref was dereferenced after its target was destroyed: the .* on \"Street lamp\"");
}

TEST_F(RefCheckTest, ADeadObjectIsNamed) {
  // A Ref to an object has no owner to mention, so the line gives the object's own name.
  EXPECT_DEATH(
      {
        World world;
        Ref<GameObject> object(world.createObject("Bin"));
        world.destroyImmediate(*object);
        [[maybe_unused]] auto& name = (*object).name();
      },
      "destroyed: the object \"Bin\"");
}

TEST_F(RefCheckTest, AComponentRemovedOnItsOwnIsNamed) {
  // Here the object stays alive and just the component goes. The step lets the destroy take effect
  // before the Ref is used, and the line still says whose component it was.
  EXPECT_DEATH(
      {
        World world;
        GameObject& object = world.createObject("Kiosk");
        Ref<Lamp> lamp(object.addComponent<Lamp>());
        world.destroy(*lamp);
        world.step(1.0f / 60.0f);
        [[maybe_unused]] int b = lamp->brightness;
      },
      "destroyed: the .* on \"Kiosk\"");
}

TEST_F(RefCheckTest, AnEmptyRefSaysSo) {
  // A Ref that never had a target gets a message of its own, so it is not mistaken for one whose
  // target died.
  EXPECT_DEATH(
      {
        Ref<Lamp> lamp;
        [[maybe_unused]] int b = lamp->brightness;
      },
      "an empty Ref was dereferenced");
}

TEST_F(RefCheckTest, WithoutNamingTheLineSaysTheNameWasNotKept) {
  // Turns the switch off again after SetUp, before the lamp is destroyed. The line must then admit
  // that the name is unknown; the brackets are escaped because the pattern is a regular
  // expression.
  EXPECT_DEATH(
      {
        setNameDestroyedObjects(false);
        World world;
        GameObject& object = world.createObject("Bench");
        Ref<Lamp> lamp(object.addComponent<Lamp>());
        world.destroyImmediate(object);
        [[maybe_unused]] int b = lamp->brightness;
      },
      "destroyed \\(its name was not kept\\)");
}

}  // namespace
