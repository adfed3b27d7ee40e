// The world's watchers: what they hear of poses, parents, activation, enabled flags and new
// components, and what they do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Keeps one line per callback in order of arrival, so a single comparison checks what was
// reported, how often and in which order. A line names the object alone: a pose line does not tell
// a move from a turn or a scaling.
class Recorder : public HierarchyWatcher {
 public:
  std::vector<std::string> heard;
  void poseChanged(Transform& t) override { heard.push_back("pose " + t.gameObject().name()); }
  void parentChanged(Transform& t, Transform* oldParent) override {
    // An object that had no parent has a null old parent, written as "-".
    heard.push_back("parent " + t.gameObject().name() + " from " + (oldParent ? oldParent->gameObject().name() : "-"));
  }
  void activeChanged(GameObject& o) override { heard.push_back("active " + o.name()); }
  void enabledChanged(Behaviour& b) override { heard.push_back("enabled " + b.gameObject().name()); }
  void componentAdded(Component& c) override { heard.push_back("added to " + c.gameObject().name()); }
};

class Quiet : public Behaviour {};

class HierarchyWatcherTest : public ::testing::Test {
 protected:
  // The recorder is destroyed before the world, since members go in reverse order, so the
  // destructor has to take it off the world's list while both still exist.
  HierarchyWatcherTest() { world.addWatcher(recorder); }
  ~HierarchyWatcherTest() override { world.removeWatcher(recorder); }
  World world;
  Recorder recorder;
};

TEST_F(HierarchyWatcherTest, AWatchedTransformReportsEachNewValueOfItsPose) {
  Transform& t = world.createObject("Panel").transform();
  t.setWatched(true);
  // Drops whatever creation and watching reported, so the list below holds pose lines only.
  recorder.heard.clear();
  t.setLocalPosition({1, 2, 3});
  t.setLocalPosition({1, 2, 3});  // the same value: nothing to tell
  t.setPosition({4, 2, 3});
  t.setLocalScale({2, 2, 2});
  t.setLocalScale({2, 2, 2});
  t.setLocalEulerAngles({0, 0, 30});
  // The identity differs from the 30 degree roll set just before, so it counts as a new value.
  t.setRotation(glm::quat(1, 0, 0, 0));
  t.translate({0, 1, 0});
  // Eight calls, two of them repeats, leave six lines: two for positions, one for the scale, two
  // for rotations and one for the translation.
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"pose Panel", "pose Panel", "pose Panel", "pose Panel",
                                                      "pose Panel", "pose Panel"}));
}

TEST_F(HierarchyWatcherTest, AnUnwatchedTransformReportsNoPose) {
  Transform& t = world.createObject("Walker").transform();
  recorder.heard.clear();
  t.setLocalPosition({1, 0, 0});
  t.setLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  t.setLocalScale({3, 3, 3});
  t.lookAt({5, 0, 5});
  EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(HierarchyWatcherTest, ParentsActivationEnabledFlagsAndComponentsAreReported) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  GameObject& child = world.createObject("Child", &a);
  recorder.heard.clear();
  child.transform().setParent(&b.transform());
  // The old parent is now B, because the call before has already taken effect.
  child.transform().setParent(nullptr, false);
  child.transform().setParent(nullptr);  // no change
  auto& quiet = child.addComponent<Quiet>();
  a.setActive(false);
  a.setActive(false);  // no change
  quiet.setEnabled(false);
  quiet.setEnabled(false);  // no change
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"parent Child from A", "parent Child from B", "added to Child",
                                                      "active A", "enabled Child"}));
}

// Nothing changes in effect for the child, which is inactive through its parent anyway; the
// watcher hears of the object's own flags.
TEST_F(HierarchyWatcherTest, AChangeUnderAnInactiveParentIsStillReported) {
  GameObject& hidden = world.createObject("Hidden");
  hidden.setActive(false);
  GameObject& child = world.createObject("Child", &hidden);
  auto& quiet = child.addComponent<Quiet>();
  recorder.heard.clear();
  quiet.setEnabled(false);
  child.setActive(false);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"enabled Child", "active Child"}));
}

TEST_F(HierarchyWatcherTest, ARemovedWatcherHearsNothing) {
  // The fixture's destructor removes the recorder a second time, so removing an absent watcher has
  // to be harmless.
  world.removeWatcher(recorder);
  GameObject& o = world.createObject("O");
  o.transform().setWatched(true);
  o.transform().setLocalPosition({1, 1, 1});
  o.setActive(false);
  EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
