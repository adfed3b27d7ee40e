/*
 * Runs SceneManager through whole frames and checks when scenes are swapped, what outlives the
 * swap and how failures are reported. An accepted loadScene only queues the change, which is
 * applied at the end of the frame, so tests request a load, step the world and then look. An
 * asynchronous load that isn't held takes two steps here, and a waiting routine resumes on the
 * third. Callback order is read from traceLines and error text from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/installEngineSystems.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/AsyncOperation.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

// Waits for a scene load from a routine and notes what it saw when it resumed.
class LoadWaiter : public Behaviour {
 public:
  bool resumed = false;
  std::string sceneAtResume;
  std::string error;
  // The shared pointer is taken by value so the coroutine keeps the operation alive while
  // suspended; a reference could dangle by the time it resumes.
  Routine wait(std::shared_ptr<AsyncOperation> op) {
    co_await *op;
    resumed = true;
    // There may be no active scene, as when a routine waits on a failed load before anything was
    // loaded.
    sceneAtResume = world().activeScene() ? world().activeScene()->name : "";
    error = op->error();
  }
};

// Asks for a scene in its update and notes, later in the same frame, whether its scene still stands.
class Switcher : public Behaviour {
 public:
  std::string next;
  void update() override {
    // The name is not cleared, so the request repeats on each update while this component lives.
    // Here it is destroyed with its scene at the end of the same frame.
    if (!next.empty()) world().system<SceneManager>()->loadScene(next);
  }
  void lateUpdate() override {
    // Finding Marker here shows that the request made in update hasn't yet torn down the running
    // scene.
    trace(std::string("switcher.lateUpdate ") + (world().find("Marker") ? "with Marker" : "without Marker"));
  }
};

class SceneManagerTest : public SceneFixture {
 protected:
  // The manager belongs to the world; the fixture just keeps a reference to it.
  SceneManagerTest() : scenes(world.addSystem<SceneManager>(world)) {}
  void stepFrames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  bool has(const std::string& line) const {
    return std::find(traceLines.begin(), traceLines.end(), line) != traceLines.end();
  }
  SceneManager& scenes;
};

TEST_F(SceneManagerTest, InstalledWithTheEngineSystems) {
  // A separate world is needed because the fixture has already added a manager to its own.
  World other;
  installEngineSystems(other);
  EXPECT_NE(other.system<SceneManager>(), nullptr);
}

TEST_F(SceneManagerTest, ReadsTheBuildListFromTheAssetFolder) {
  // Order matters, because a scene's position is its index: First is 0, Second is 1 and Broken is
  // 2, as used by the tests below.
  EXPECT_EQ(scenes.buildList().scenes(), (std::vector<std::string>{"First", "Second", "Broken", "Failing", "Missing"}));
}

TEST_F(SceneManagerTest, LoadIsAppliedAtTheEndOfTheFrame) {
  ASSERT_TRUE(scenes.loadScene("First"));
  // The request was accepted, but nothing exists until a frame has ended.
  EXPECT_EQ(world.find("Marker"), nullptr);
  stepFrames(1);
  ASSERT_NE(world.find("Marker"), nullptr);
  EXPECT_EQ(world.activeScene()->name, "First");
  EXPECT_EQ(world.activeScene()->buildIndex, 0);

  auto& switcher = world.find("Marker")->addComponent<Switcher>();
  switcher.next = "Second";
  // Dropping the lines from the first load leaves just those of the switching frame.
  traceLines.clear();
  stepFrames(1);
  EXPECT_EQ(world.find("Marker"), nullptr);
  ASSERT_NE(world.find("Marker2"), nullptr);
  EXPECT_EQ(world.activeScene()->name, "Second");
  // The old scene lives until the frame ends, and ends before the new one is told it was created.
  EXPECT_EQ(traceLines, (std::vector<std::string>{"first.start", "first.update", "switcher.lateUpdate with Marker",
                                                   "first.onDestroy", "second.awake", "second.onEnable",
                                                   "Survivor.duplicate"}));
}

TEST_F(SceneManagerTest, LoadsByIndex) {
  ASSERT_TRUE(scenes.loadScene(1));
  stepFrames(1);
  EXPECT_EQ(world.activeScene()->name, "Second");
  EXPECT_EQ(world.activeScene()->buildIndex, 1);
  EXPECT_NE(world.find("Marker2"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesFailWithAnErrorAndLeaveTheWorldAlone) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  EXPECT_FALSE(scenes.loadScene("Nowhere"));
  EXPECT_TRUE(log->containsError("Scene \"Nowhere\" is not in the build list (First, Second"));
  EXPECT_FALSE(scenes.loadScene(7));
  EXPECT_TRUE(log->containsError("Scene index 7 is not in the build list"));
  EXPECT_FALSE(scenes.loadScene(-1));
  // Broken and Missing are in the list, yet are refused within the call itself, so the file is
  // read and parsed before a load is queued.
  EXPECT_FALSE(scenes.loadScene("Broken"));
  EXPECT_TRUE(log->containsError("scenes/Broken.json: not valid JSON at byte"));
  EXPECT_FALSE(scenes.loadScene("Missing"));
  EXPECT_TRUE(log->containsError("scenes/Missing.json: cannot open the scene file"));
  // Stepping on shows that none of the refused requests was left queued.
  stepFrames(2);
  EXPECT_EQ(world.activeScene()->name, "First");
  EXPECT_NE(world.find("Marker"), nullptr);
}

TEST_F(SceneManagerTest, SceneThatFailsToBuildKeepsTheCurrentOne) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  // Accepted, unlike Broken, because this scene's error only comes to light when its objects are
  // built at the end of the frame.
  ASSERT_TRUE(scenes.loadScene("Failing"));
  traceLines.clear();
  stepFrames(1);
  EXPECT_TRUE(log->containsError("scenes/Failing.json: object \"Wrong\""));
  EXPECT_TRUE(log->containsError("Scene \"Failing\" was not loaded"));
  EXPECT_EQ(world.activeScene()->name, "First");
  EXPECT_NE(world.find("Marker"), nullptr);
  // Objects from the failed scene must not remain, and must not have been woken either, as the
  // trace check below confirms.
  EXPECT_EQ(world.find("Fine"), nullptr);
  EXPECT_FALSE(has("fine.awake"));
  EXPECT_FALSE(has("first.onDestroy"));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndIsAwaitedFromARoutine) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  auto& host = world.createObject("Host");
  // The waiter has to outlive First, or its routine would be gone before the load finished.
  world.keepAcrossLoads(host);
  auto& waiter = host.addComponent<LoadWaiter>();

  auto op = scenes.loadSceneAsync("Second");
  waiter.startRoutine(waiter.wait(op));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  // The first frame gets the load partway, so progress lies strictly between 0 and 1 and the old
  // scene is still active.
  stepFrames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0.0f);
  EXPECT_LT(op->progress(), 1.0f);
  EXPECT_EQ(world.activeScene()->name, "First");
  // The second frame applies the scene and completes the operation.
  stepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(op->error().empty());
  EXPECT_EQ(world.activeScene()->name, "Second");
  EXPECT_EQ(world.find("Marker"), nullptr);
  EXPECT_FALSE(waiter.resumed);  // routines see it on the next frame
  stepFrames(1);
  EXPECT_TRUE(waiter.resumed);
  EXPECT_EQ(waiter.sceneAtResume, "Second");
}

TEST_F(SceneManagerTest, AHeldAsyncLoadWaitsReadyUntilReleased) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  auto op = scenes.loadSceneAsync("Second");
  // Set before the first step, so the load can't activate before the hold is in place.
  op->holdActivation(true);
  EXPECT_FALSE(op->isReady());
  stepFrames(1);
  EXPECT_TRUE(op->isReady());
  // Ready is not done: however many frames pass, the load stays pending and First stays active.
  stepFrames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(scenes.hasPendingLoad());
  EXPECT_EQ(world.activeScene()->name, "First");
  // Releasing does not swap scenes by itself; the next frame does.
  op->holdActivation(false);
  stepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->error().empty());
  EXPECT_EQ(world.activeScene()->name, "Second");
}

TEST_F(SceneManagerTest, AsyncLoadOfAnUnknownSceneFinishesWithAnError) {
  auto& host = world.createObject("Host");
  auto& waiter = host.addComponent<LoadWaiter>();
  auto byName = scenes.loadSceneAsync("Nowhere");
  auto byIndex = scenes.loadSceneAsync(42);
  // No frame has been stepped, so an unknown scene gives back an operation that is already
  // finished, not a null pointer.
  EXPECT_TRUE(byName->isDone());
  EXPECT_NE(byName->error().find("\"Nowhere\" is not in the build list"), std::string::npos);
  EXPECT_TRUE(byIndex->isDone());
  EXPECT_NE(byIndex->error().find("index 42"), std::string::npos);
  // Awaiting an operation that has already finished must still resume the routine, and the error
  // must be readable from it.
  waiter.startRoutine(waiter.wait(byName));
  stepFrames(1);
  EXPECT_TRUE(waiter.resumed);
  EXPECT_FALSE(waiter.error.empty());
}

TEST_F(SceneManagerTest, AsyncLoadOfABrokenFileFinishesWithAnError) {
  // Index 2 is Broken. The caller still gets an operation, and the parse error arrives through it
  // after a frame as well as in the log.
  auto op = scenes.loadSceneAsync(2);
  stepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("Broken"), std::string::npos);
  EXPECT_TRUE(log->containsError("scenes/Broken.json: not valid JSON"));
}

TEST_F(SceneManagerTest, SurvivorStaysAndItsDuplicateDestroysItself) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  GameObject* keeper = world.find("Keeper");
  ASSERT_NE(keeper, nullptr);
  // A Ref reads empty once its object is destroyed, so it can be tested after the switch, where a
  // raw pointer could dangle.
  Ref<GameObject> first(keeper);
  EXPECT_TRUE(keeper->scene()->persistent);
  ASSERT_TRUE(scenes.loadScene("Second"));
  stepFrames(2);
  ASSERT_TRUE(first);
  EXPECT_TRUE(has("Survivor.duplicate"));
  int keepers = 0;
  // Each comparison adds 1 or 0. Second brings its own Keeper, so the total is 1 only if that
  // duplicate has gone.
  for (auto* o : world.objects()) keepers += o->name() == "Keeper";
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(Survivor::instance.get(), first->getComponent<Survivor>());
  // The flag in the file does the same without code.
  ASSERT_NE(world.find("Sticky"), nullptr);
  EXPECT_TRUE(world.find("Sticky")->scene()->persistent);
}

TEST_F(SceneManagerTest, ReferencesIntoAnUnloadedSceneReadEmpty) {
  ASSERT_TRUE(scenes.loadScene("First"));
  stepFrames(1);
  // This raw pointer stays valid across the switch because Keeper is in the persistent scene. Its
  // buddy Marker is not, and is destroyed with First.
  auto* survivor = world.find("Keeper")->getComponent<Survivor>();
  ASSERT_TRUE(survivor->buddy);
  EXPECT_EQ(survivor->buddy->name(), "Marker");
  ASSERT_TRUE(scenes.loadScene("Second"));
  stepFrames(1);
  EXPECT_FALSE(survivor->buddy);
  EXPECT_EQ(survivor->buddy.get(), nullptr);
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneMakesFreshObjects) {
  ASSERT_TRUE(scenes.loadScene("Second"));
  stepFrames(1);
  // The new object has the same name, so only a Ref to the old one can show that it was replaced
  // and not reused.
  Ref<GameObject> before(world.find("Marker2"));
  ASSERT_TRUE(scenes.loadScene("Second"));
  stepFrames(1);
  EXPECT_FALSE(before);
  EXPECT_NE(world.find("Marker2"), nullptr);
  int secondScenes = 0;
  for (const auto& s : world.scenes()) secondScenes += s->name == "Second";
  // The earlier copy of the scene must be unloaded too, or two scenes of that name would be
  // counted.
  EXPECT_EQ(secondScenes, 1);
}

TEST_F(SceneManagerTest, LoadsASceneFileOutsideTheBuildList) {
  ASSERT_TRUE(scenes.loadSceneFile(dataDir() + "/scenes/Second.json"));
  stepFrames(1);
  EXPECT_EQ(world.activeScene()->name, "Second");
  // An index of -1 marks a scene that was loaded by path and not from the build list, even though
  // a listed scene has the same name.
  EXPECT_EQ(world.activeScene()->buildIndex, -1);
  EXPECT_FALSE(scenes.loadSceneFile(dataDir() + "/scenes/Nowhere.json"));
}

TEST_F(SceneManagerTest, MissingBuildListIsAnErrorLineNamingIt) {
  // Moves the asset root to a folder without build.json, so the reload has nothing to open.
  world.assets().setRoot(dataDir() + "/scenes");
  EXPECT_FALSE(scenes.reloadBuildList());
  EXPECT_TRUE(log->containsError("build.json: cannot open the build list"));
  // Index 0 was valid before the failed reload, so the earlier list is not kept.
  EXPECT_FALSE(scenes.loadScene(0));
}

}  // namespace
