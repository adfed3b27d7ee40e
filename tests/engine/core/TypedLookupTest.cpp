// The world's typed lookups stay right through the changes that could leave a kept list stale:
// components added and destroyed after a type was first looked up, behaviours disabled, objects
// deactivated and reactivated, subclasses and interfaces, and lookups made while a batch (a scene
// load) is still open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Shouter {
 public:
  virtual ~Shouter() = default;
  virtual int loudness() const = 0;
};

class Marker : public Behaviour {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class LoudMarker : public Marker, public Shouter {
 public:
  explicit LoudMarker(int id = 0) : Marker(id) {}
  int loudness() const override { return id * 10; }
};
class Plain : public Component {};

// Looks the markers up the moment it is created, and again at its first frame.
class Census : public Behaviour {
 public:
  std::vector<int> atAwake;
  std::vector<int> atStart;
  void awake() override { atAwake = ids(); }
  void start() override { atStart = ids(); }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (Marker* m : world().findObjectsOfType<Marker>()) out.push_back(m->id);
    return out;
  }
};

std::vector<int> idsOf(const std::vector<Marker*>& markers) {
  std::vector<int> out;
  for (Marker* m : markers) out.push_back(m->id);
  return out;
}

class TypedLookupTest : public ::testing::Test {
 protected:
  std::vector<int> ids(bool includeInactive = false) { return idsOf(world.findObjectsOfType<Marker>(includeInactive)); }
  World world;
};

TEST_F(TypedLookupTest, AComponentAddedAfterTheFirstLookupIsFoundInWalkOrder) {
  auto& first = world.createObject("first");
  first.addComponent<Marker>(1);
  world.createObject("second").addComponent<Marker>(2);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  // Added later, but its object is older: it comes before the second object's marker.
  first.addComponent<Marker>(3);
  world.createObject("third").addComponent<Marker>(4);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 1);
}

TEST_F(TypedLookupTest, DestroyedComponentsAndObjectsLeaveTheLookups) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(&world.createObject("o" + std::to_string(i)));
    objects.back()->addComponent<Marker>(i);
  }
  EXPECT_EQ(ids().size(), 6u);
  world.destroyImmediate(*objects[0]);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 1);

  // A queued destroy takes effect at the end of the frame: until then the object is still there.
  world.destroy(*objects[1]);
  world.destroy(*objects[2]->getComponent<Marker>());
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The first lookup passes over a component queued for destruction, as getComponent does.
  world.destroy(*objects[3]);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(ids(), (std::vector<int>{4, 5}));
  // Many destroyed at once (a scene unloaded) and new ones after them.
  world.destroyImmediate(*objects[4]);
  world.destroyImmediate(*objects[5]);
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
  world.createObject("new").addComponent<Marker>(9);
  EXPECT_EQ(ids(), (std::vector<int>{9}));
}

TEST_F(TypedLookupTest, AComponentQueuedForDestructionIsPassedOverByTheFirstLookup) {
  auto& a = world.createObject("a");
  auto& doomed = a.addComponent<Marker>(1);
  world.createObject("b").addComponent<Marker>(2);
  world.destroy(doomed);
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(a.getComponent<Marker>(), nullptr);
}

TEST_F(TypedLookupTest, ADisabledBehaviourIsStillFound) {
  auto& m = world.createObject("m").addComponent<Marker>(1);
  EXPECT_EQ(ids(), (std::vector<int>{1}));
  m.setEnabled(false);
  EXPECT_EQ(ids(), (std::vector<int>{1}));
  EXPECT_EQ(world.findObjectOfType<Marker>(), &m);
}

TEST_F(TypedLookupTest, DeactivatedAndReactivatedObjects) {
  auto& parent = world.createObject("parent");
  world.createObject("child", &parent).addComponent<Marker>(1);
  world.createObject("other").addComponent<Marker>(2);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  parent.setActive(false);
  EXPECT_EQ(ids(), (std::vector<int>{2}));
  EXPECT_EQ(ids(true), (std::vector<int>{1, 2}));
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(world.findObjectOfType<Marker>(true)->id, 1);
  parent.setActive(true);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 1);
}

TEST_F(TypedLookupTest, ASubclassIsFoundByItsBaseAndAnInterfaceByCrossCast) {
  world.createObject("plain").addComponent<Marker>(1);
  EXPECT_EQ(ids(), (std::vector<int>{1}));  // the base's list exists before any subclass does
  auto& loud = world.createObject("loud").addComponent<LoudMarker>(2);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(world.findObjectsOfType<LoudMarker>().size(), 1u);
  Shouter* shouter = world.findObjectOfType<Shouter>();
  ASSERT_NE(shouter, nullptr);
  EXPECT_EQ(shouter, static_cast<Shouter*>(&loud));
  EXPECT_EQ(shouter->loudness(), 20);
  EXPECT_EQ(loud.gameObject().getComponent<Shouter>(), shouter);
  EXPECT_EQ(world.findObjectsOfType<Behaviour>().size(), 2u);
  EXPECT_EQ(world.findObjectsOfType<Component>().size(), 4u);  // two transforms included
  EXPECT_EQ(world.findObjectOfType<Plain>(), nullptr);
  // Asked again, hits and misses read what the first asking learnt.
  EXPECT_EQ(loud.gameObject().getComponent<Plain>(), nullptr);
  EXPECT_EQ(loud.gameObject().getComponent<Marker>(), &loud);
}

TEST_F(TypedLookupTest, ALookupInsideABatchSeesTheWholeBatch) {
  world.findObjectsOfType<Marker>();  // the list exists before the batch opens
  world.beginBatch();
  auto& census = world.createObject("census").addComponent<Census>();
  world.createObject("one").addComponent<Marker>(1);
  auto& hidden = world.createObject("hidden");
  hidden.addComponent<Marker>(2);
  hidden.setActive(false);
  world.createObject("three").addComponent<Marker>(3);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
  world.endBatch();
  EXPECT_EQ(census.atAwake, (std::vector<int>{1, 3}));
  world.step(1.0f / 60.0f);
  EXPECT_EQ(census.atStart, (std::vector<int>{1, 3}));
}

TEST_F(TypedLookupTest, TheBufferFormKeepsItsCapacity) {
  for (int i = 0; i < 3; ++i) world.createObject("o").addComponent<Marker>(i);
  std::vector<Marker*> out;
  world.findObjectsOfType(out);
  const Marker* const* data = out.data();
  world.findObjectsOfType(out);
  EXPECT_EQ(idsOf(out), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(out.data(), data);
}

}  // namespace
