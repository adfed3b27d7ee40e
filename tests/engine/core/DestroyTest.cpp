// Destroying objects and components, weak references, and objects that survive scene unloads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"

using namespace engine;
using coretest::kFrame;
using coretest::Trace;
using coretest::TraceProbe;

namespace {

class DestroyTest : public ::testing::Test, protected coretest::WorldWithLog {};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  auto& parent = world.createObject("parent");
  auto& child = world.createObject("child", &parent);
  auto& p = child.addComponent<TraceProbe>(trace, "child");
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<TraceProbe> probeRef(p);
  world.step(kFrame);
  // Removes the entries from creation and the first frame, which leaves only the frame in which
  // the destroy takes effect.
  trace.clear();

  world.destroy(parent);
  // A queued object still counts as alive, so references to it and to its child hold until the
  // step below.
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(parent.isDestroyQueued());
  world.step(kFrame);  // the child still gets this frame's calls
  EXPECT_EQ(trace, (Trace{"child.update", "child.lateUpdate", "child.onDisable", "child.onDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  // A dead reference gives null instead of a stale pointer.
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(world.find("child"), nullptr);
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(DestroyTest, DestroyingTwiceIsHarmless) {
  auto& go = world.createObject("twice");
  go.addComponent<TraceProbe>(trace, "twice");
  world.destroy(go);
  // The object is already queued at this point. The second request must not queue another
  // onDestroy, hence the count of exactly 1.
  world.destroy(go);
  world.step(kFrame);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "twice.onDestroy"), 1);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  auto& go = world.createObject("keeper");
  auto& p = go.addComponent<TraceProbe>(trace, "keeper");
  Ref<TraceProbe> ref(p);
  world.destroy(p);
  // The lookup stops finding the component at once, although it is removed only by the next step.
  EXPECT_EQ(go.getComponent<TraceProbe>(), nullptr) << "a component queued for destruction is not found";
  world.step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(go.isAlive());
  EXPECT_EQ(go.components().size(), 1u);  // the transform
  EXPECT_EQ(trace.back(), "keeper.onDestroy");
}

TEST_F(DestroyTest, TransformCannotBeDestroyed) {
  auto& go = world.createObject("Solid");
  // The request is refused with an error line naming the object, and the object stays alive with
  // its transform.
  world.destroy(go.transform());
  world.step(kFrame);
  EXPECT_TRUE(go.isAlive());
  EXPECT_TRUE(log->containsError("Solid"));
}

TEST_F(DestroyTest, DestroyFromADestroyCallbackIsFlushedInTheSameFrame) {
  class Chain : public Behaviour {
   public:
    Ref<GameObject> next;
    // Runs while queued objects are already being destroyed, so the object added here must be
    // picked up by that same flush and not wait for another frame.
    void onDestroy() override {
      if (next) world().destroy(*next);
    }
  };
  auto& a = world.createObject("a");
  auto& b = world.createObject("b");
  a.addComponent<Chain>().next = Ref<GameObject>(b);
  Ref<GameObject> bRef(b);
  world.destroy(a);
  world.step(kFrame);
  EXPECT_FALSE(bRef);
}

TEST_F(DestroyTest, RefsCompareByTargetAndConvertToBaseTypes) {
  auto& go = world.createObject("r");
  auto& p = go.addComponent<TraceProbe>(trace, "r");
  Ref<TraceProbe> a(p);
  // References widen step by step towards the base type and go on tracking the same component, as
  // the checks after the destroy show.
  Ref<Behaviour> asBehaviour(a);
  Ref<Component> asComponent(asBehaviour);
  EXPECT_EQ(asComponent.get(), static_cast<Component*>(&p));
  EXPECT_TRUE(a == &p);
  EXPECT_FALSE(Ref<TraceProbe>());
  // No step follows, so the references must go empty within this call.
  world.destroyImmediate(go);
  EXPECT_FALSE(asComponent);
  EXPECT_FALSE(a);
  EXPECT_TRUE(a == Ref<TraceProbe>()) << "a dead ref equals an empty one";
}

TEST_F(DestroyTest, UnloadingASceneKeepsObjectsThatSurviveLoads) {
  Scene& first = *world.activeScene();
  auto& keeper = world.createObject("keeper");
  world.createObject("keeperChild", &keeper);
  // The whole subtree moves to the persistent scene, so the child, which was never named here,
  // moves as well.
  world.keepAcrossLoads(keeper);
  auto& local = world.createObject("local");
  local.addComponent<TraceProbe>(trace, "local");
  Ref<GameObject> localRef(local);
  EXPECT_EQ(keeper.scene(), &world.persistentScene());
  EXPECT_EQ(world.find("keeperChild")->scene(), &world.persistentScene());

  Scene& second = world.createScene("Second");
  // The new scene becomes active before the old one is unloaded, so the world has an active scene
  // throughout.
  world.setActiveScene(second);
  world.unloadScene(first);
  // Outside a callback the unload destroys the objects right away, with no step in between.
  EXPECT_FALSE(localRef);
  EXPECT_EQ(trace.back(), "local.onDestroy");
  ASSERT_NE(world.find("keeper"), nullptr);
  EXPECT_NE(world.find("keeperChild"), nullptr);
  EXPECT_EQ(world.findScene("Untitled"), nullptr);
  world.step(kFrame);
  EXPECT_NE(world.find("keeper"), nullptr);
}

TEST_F(DestroyTest, OnlyARootObjectCanSurviveLoads) {
  auto& parent = world.createObject("parent");
  auto& child = world.createObject("Clinging", &parent);
  // Refused because the object has a parent. The error names it, and it stays in the scene it was
  // in.
  world.keepAcrossLoads(child);
  EXPECT_TRUE(log->containsError("Clinging"));
  EXPECT_NE(child.scene(), &world.persistentScene());
}

TEST_F(DestroyTest, UnloadFromInsideACallbackDoesNotPullTheCallerFromUnderItself) {
  class Unloader : public Behaviour {
   public:
    bool* stillHere = nullptr;
    void update() override {
      // Fetched before the active scene changes. It is the scene this very behaviour lives in.
      Scene* mine = gameObject().scene();
      Scene& next = world().createScene("Next");
      world().setActiveScene(next);
      // The call returns into an object whose scene has been unloaded, so the object's memory must
      // be kept until update has finished.
      world().unloadScene(*mine);
      *stillHere = gameObject().name() == "unloader";  // reads this object after its scene went
    }
  };
  bool stillHere = false;
  auto& u = world.createObject("unloader").addComponent<Unloader>();
  // The flag lives in the test because the component is gone by the time it is checked.
  u.stillHere = &stillHere;
  Ref<Unloader> ref(u);
  world.step(kFrame);
  EXPECT_TRUE(stillHere);
  // The objects are kept for the length of the callback only. By the end of the same step they are
  // gone.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(DestroyTest, ObjectCreatedAfterTheActiveSceneWasUnloadedStillHasAScene) {
  // No other scene is made active first, so createObject has to come up with one itself, and it
  // must not be the persistent one.
  world.unloadScene(*world.activeScene());
  auto& go = world.createObject("orphan");
  ASSERT_NE(go.scene(), nullptr);
  EXPECT_FALSE(go.scene()->persistent);
  auto& child = world.createObject("child", &go);
  // A child goes into its parent's scene.
  EXPECT_EQ(child.scene(), go.scene());
}

}  // namespace
