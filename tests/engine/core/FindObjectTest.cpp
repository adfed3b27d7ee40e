// Finding components and objects: by type across the world, by name, and along a hierarchy.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

// The id tells instances apart, so a test can check which one was found and not merely that one
// was.
class Marker : public Behaviour {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class SpecialMarker : public Marker {
 public:
  explicit SpecialMarker(int id) : Marker(id) {}
};
class Other : public Behaviour {};

class FindObjectTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(FindObjectTest, FindsTheFirstLiveComponentInCreationOrder) {
  // An object without the wanted type comes first, so the search has to pass over it.
  world.createObject("none").addComponent<Other>();
  world.createObject("one").addComponent<Marker>(1);
  world.createObject("two").addComponent<Marker>(2);
  ASSERT_NE(world.findObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 1);
  EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 2u);
}

TEST_F(FindObjectTest, FindsDerivedTypes) {
  // Only the derived type exists here, so a search that compared exact types would find nothing.
  world.createObject("s").addComponent<SpecialMarker>(7);
  ASSERT_NE(world.findObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 7);
  EXPECT_EQ(world.findObjectOfType<Other>(), nullptr);
}

TEST_F(FindObjectTest, SkipsInactiveObjectsUnlessAsked) {
  auto& parent = world.createObject("parent");
  world.createObject("child", &parent).addComponent<Marker>(1);
  world.createObject("later").addComponent<Marker>(2);
  // The child's own flag stays on. It counts as inactive because of its parent.
  parent.setActive(false);
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 2);
  // With inactive objects included, creation order decides again and the child comes first.
  EXPECT_EQ(world.findObjectOfType<Marker>(true)->id, 1);
  EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(FindObjectTest, SkipsDestroyedObjectsAndFindsObjectsInEveryLoadedScene) {
  auto& gone = world.createObject("gone");
  gone.addComponent<Marker>(1);
  world.destroyImmediate(gone);
  EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);

  auto& keeper = world.createObject("keeper");
  keeper.addComponent<Marker>(3);
  // The keeper now belongs to the persistent scene and the next marker to the new active one, so
  // the search has to cover both.
  world.keepAcrossLoads(keeper);
  Scene& other = world.createScene("Other");
  world.setActiveScene(other);
  world.createObject("here").addComponent<Marker>(4);
  // The keeper was created before the other marker, so it is found first although its scene is not
  // the active one.
  EXPECT_EQ(world.findObjectOfType<Marker>()->id, 3);
  EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 2u);
}

TEST_F(FindObjectTest, FindByNameSeesOnlyActiveObjects) {
  auto& a = world.createObject("Name");
  EXPECT_EQ(world.find("Name"), &a);
  a.setActive(false);
  // The object still exists, but inactive objects are hidden from the lookup by name.
  EXPECT_EQ(world.find("Name"), nullptr);
  EXPECT_EQ(world.find("Nobody"), nullptr);
}

TEST_F(FindObjectTest, ComponentsAlongTheHierarchy) {
  auto& root = world.createObject("root");
  auto& mid = world.createObject("mid", &root);
  auto& leaf = world.createObject("leaf", &mid);
  root.addComponent<Marker>(1);
  leaf.addComponent<Marker>(3);
  auto& sibling = world.createObject("sibling", &root);
  sibling.addComponent<Marker>(4);

  // The search upwards starts at the object itself, so the leaf finds its own marker before the
  // root's.
  EXPECT_EQ(leaf.getComponentInParent<Marker>()->id, 3);
  EXPECT_EQ(mid.getComponentInParent<Marker>()->id, 1);
  // The middle object has no marker, so the search goes down and finds the leaf's.
  EXPECT_EQ(mid.getComponentInChildren<Marker>()->id, 3);
  EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 3u);
  leaf.setActive(false);
  // The leaf is the only match below this object, so the result is null once it is inactive.
  EXPECT_EQ(mid.getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid.getComponentInChildren<Marker>(true)->id, 3);
  // Only the root and the sibling remain of the three.
  EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(root.transform().find("sibling"), &sibling.transform());
  // Climbs through both levels to the topmost transform, whether or not the starting object is
  // active.
  EXPECT_EQ(leaf.transform().root().gameObject().name(), "root");
}

TEST_F(FindObjectTest, GetComponentOnTheSameObject) {
  auto& go = world.createObject("go");
  auto& m = go.addComponent<Marker>(1);
  go.addComponent<Marker>(2);
  EXPECT_EQ(m.getComponent<Transform>(), &go.transform());
  // With two of the same type, the one added first is returned.
  EXPECT_EQ(go.getComponent<Marker>(), &m);
  EXPECT_EQ(go.getComponents<Marker>().size(), 2u);
  EXPECT_EQ(go.getComponent<Other>(), nullptr);
}

// The forms that fill a kept buffer empty it first and list what the returning forms list, in
// the same order, so a caller can reuse one buffer for every object it asks.
TEST_F(FindObjectTest, ComponentsIntoAKeptBufferReplaceWhatItHeld) {
  auto& root = world.createObject("root");
  auto& leaf = world.createObject("leaf", &root);
  auto& other = world.createObject("other");
  root.addComponent<Marker>(1);
  leaf.addComponent<Marker>(2);
  leaf.addComponent<Marker>(3);
  other.addComponent<Marker>(9);

  std::vector<Marker*> kept;
  // The type to look for comes from the buffer's element type, so no template argument is needed.
  other.getComponentsInChildren(kept);
  // Filled from an unrelated object first, so anything left over would make the next count 4
  // instead of 3.
  ASSERT_EQ(kept.size(), 1u);
  root.getComponentsInChildren(kept);
  EXPECT_EQ(kept, root.getComponentsInChildren<Marker>());
  ASSERT_EQ(kept.size(), 3u);
  // The parent's components come before the child's, and within one object they keep the order of
  // adding, which gives the ids 1, 2, 3.
  EXPECT_EQ(kept[0]->id, 1);
  EXPECT_EQ(kept[2]->id, 3);
  leaf.setActive(false);
  root.getComponentsInChildren(kept);
  // The leaf's two markers are left out, and the three from the earlier call must not linger.
  EXPECT_EQ(kept.size(), 1u);
  root.getComponentsInChildren(kept, true);
  EXPECT_EQ(kept.size(), 3u);
  // The leaf is still inactive, yet both markers are listed: asking an object for its own
  // components does not look at whether it is active.
  leaf.getComponents(kept);
  EXPECT_EQ(kept, leaf.getComponents<Marker>());
  EXPECT_EQ(kept.size(), 2u);
  // An object without matches still empties the buffer, so a caller cannot mistake old entries for
  // its own.
  world.createObject("bare").getComponents(kept);
  EXPECT_TRUE(kept.empty());
}

}  // namespace
