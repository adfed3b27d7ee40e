// The explicit list of component types a scene may name.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/registerEngineComponents.h"

using namespace engine;

namespace {

// The body is empty on purpose, since the type record reports that update is overridden and not
// what it does.
class Walker : public Behaviour {
 public:
  void update() override {}
};
// Overrides nothing and so serves as the negative case for the update flag.
class Sleeper : public Behaviour {};
class Toucher : public Behaviour {
 public:
  void onTriggerExit(Collider&) override {}
};
class FlatToucher : public Behaviour {
 public:
  void onTriggerStay2D(Collider2D&) override {}
};
class ToucherKin : public Toucher {};  // takes its parent's callback
// Declaring this constructor suppresses the default one, so the type record has no way to make an
// instance.
class NeedsArgs : public Behaviour {
 public:
  explicit NeedsArgs(int) {}
};

TEST(ComponentRegistry, FindsRegisteredTypesByNameAndNamesThemBack) {
  ComponentRegistry registry;
  registry.add<Walker>("Walker");
  const ComponentType* type = registry.find("Walker");
  ASSERT_NE(type, nullptr);
  // Comparing addresses shows that the registry hands out the same record as componentTypeOf and
  // not a copy of it.
  EXPECT_EQ(type, &componentTypeOf<Walker>());
  EXPECT_EQ(registry.nameOf(std::type_index(typeid(Walker))), "Walker");
  // An unknown name gives null, so callers must check before they use the record.
  EXPECT_EQ(registry.find("Nobody"), nullptr);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"Walker"}));
}

TEST(ComponentRegistry, TypeRecordKnowsWhichEveryFrameCallsAreOverridden) {
  EXPECT_TRUE(componentTypeOf<Walker>().isBehaviour);
  EXPECT_TRUE(componentTypeOf<Walker>().hasUpdate);
  EXPECT_FALSE(componentTypeOf<Walker>().hasFixedUpdate);
  EXPECT_FALSE(componentTypeOf<Sleeper>().hasUpdate);
  EXPECT_FALSE(componentTypeOf<Transform>().isBehaviour);
  EXPECT_FALSE(componentTypeOf<NeedsArgs>().create) << "a type without a default constructor cannot be made";
}

TEST(ComponentRegistry, TypeRecordKnowsWhichTypesTakeContactReports) {
  EXPECT_TRUE(componentTypeOf<Toucher>().hasTriggerCallbacks);
  // The 2D callbacks set the same flag as the 3D ones, and a stay callback is enough without enter
  // or exit.
  EXPECT_TRUE(componentTypeOf<FlatToucher>().hasTriggerCallbacks);
  // This type declares no callback itself, so detection has to take account of inherited
  // overrides.
  EXPECT_TRUE(componentTypeOf<ToucherKin>().hasTriggerCallbacks);
  EXPECT_FALSE(componentTypeOf<Walker>().hasTriggerCallbacks);
  EXPECT_FALSE(componentTypeOf<Transform>().hasTriggerCallbacks);
}

TEST(ComponentRegistry, LoaderMakesComponentsThroughTheTypeRecord) {
  World world;
  world.registry().add<Walker>("Walker");
  auto& go = world.createObject("go");
  // This form takes the type at run time and returns the base type, hence the dynamic_cast to
  // prove what was made.
  Component& c = go.addComponent(*world.registry().find("Walker"));
  EXPECT_NE(dynamic_cast<Walker*>(&c), nullptr);
  EXPECT_EQ(c.type(), &componentTypeOf<Walker>());
  world.step(1.0f / 60);
  // Only the Walker is listed. The object's transform has no update to call and does not add to
  // the size.
  EXPECT_EQ(world.updateListSize(), 1u);
}

TEST(ComponentRegistry, EngineListNamesTheTransform) {
  ComponentRegistry registry;
  registerEngineComponents(registry);
  EXPECT_NE(registry.find("Transform"), nullptr);
}

}  // namespace
