/*
 * Runs LoadFromFileExample in a stepped world against real package files and a scene file in a
 * scratch folder. A path list reaches the loader through the receiver's callAbPath, and stepping
 * the world then advances the loading routines. Results are read from the package cache, from the
 * captured log and from which objects the world still holds. The fixture completes the loader's
 * first frame during SetUp, so a test body starts with the loader already waiting for paths. The
 * last test drops the fixture and lets the desktop host supply the list.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/package/PackageCache.h"
#include "engine/package/installPackages.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/channel/LoadFromFileExample.h"
#include "kit/host/HostList.h"
#include "kit/host/installHost.h"
#include "tests/game/channel/ChannelFixture.h"

using game::LoadFromFileExample;

namespace {

namespace fs = std::filesystem;

// A scratch asset folder with a build list of two scenes and room for packages.
class ScratchAssets {
 public:
  ScratchAssets() {
    // Needs a running test, because current_test_info() is null outside one. The test name plus
    // the process id keeps the folders of parallel test processes apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("citydays_channel_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // A killed run skips the destructor, and process ids are reused, so a folder of the same name
    // may still hold old packages.
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    write("build.json", R"({"scenes": ["Boot", "Next"]})");
    write("scenes/Next.json", R"({"objects": [{"name": "NextMarker"}]})");
  }
  ~ScratchAssets() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Folders are not created here: a name under scenes/ relies on the constructor having made
    // that folder.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  std::string package(const std::string& name) const {
    std::string error;
    const fs::path file = root_ / name;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // failed write marks the test as failed, and the path is still returned.
    EXPECT_TRUE(engine::writePackageFile(file, {{"readme.txt", {'h', 'i'}}}, error)) << error;
    return file.string();
  }

 private:
  fs::path root_;
};

// Both the fixture and the simulator test call this before they create a loader. The build list is
// given directly and repeats the names in build.json, of which only Next has a scene file.
void installScenes(engine::World& world, const ScratchAssets& assets) {
  world.assets().setRoot(assets.root());
  auto& scenes = world.addSystem<engine::SceneManager>(world);
  scenes.setBuildList(engine::BuildList({"Boot", "Next"}));
  engine::installPackages(world);
}

class LoadFromFileExampleTest : public channel_test::ChannelFixture {
 protected:
  void SetUp() override {
    ChannelFixture::SetUp();
    installScenes(world, assets);
    receiver = &makeReceiver();
    engine::GameObject& bar = world.createObject("LoadingBar");
    // The bar outlives the change to Next, so the image pointer stays usable. The loader is not
    // kept, so its pointer must not be used once Next has started.
    world.keepAcrossLoads(bar);
    image = &bar.addComponent<engine::Image>();
    image->setFillAmount(0.0f);
    loader = &world.createObject("Loader").addComponent<LoadFromFileExample>();
    // The fields are filled in before the step below, so the loader's first frame already sees
    // them.
    loader->sceneName = "Next";
    loader->LodingImage = engine::Ref<engine::Image>(image);
    world.step(1.0f / 60);  // the loader's first frame
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  engine::PackageCache& cache() { return *world.system<engine::PackageCache>(); }

  ScratchAssets assets;
  // These point at components owned by the world, so nothing here deletes them.
  game::ClientIdeMessage* receiver = nullptr;
  engine::Image* image = nullptr;
  LoadFromFileExample* loader = nullptr;
};

// The body only reads results: the request was made in the one step that SetUp ran.
TEST_F(LoadFromFileExampleTest, TheFirstFrameAsksTheHostForThePaths) {
  EXPECT_TRUE(log->containsInfo("加载AB包"));
  EXPECT_TRUE(sent("onAbPath", ""));
  EXPECT_TRUE(receiver->ActionAb);
}

TEST_F(LoadFromFileExampleTest, EveryPackageIsLoadedAndThenTheSceneStarts) {
  const std::string a = assets.package("a.pk");
  const std::string b = assets.package("b.pk");
  receiver->callAbPath(kit::encodeHostList({a, "", "file://" + b}));
  // Checked before any step, while the loader still exists; callAbPath fills the list at once.
  EXPECT_EQ(loader->PathArr, (std::vector<std::string>{a, "", "file://" + b}));
  steps(10);
  EXPECT_TRUE(cache().find(a, 1));
  EXPECT_TRUE(cache().find("file://" + b, 1));
  EXPECT_TRUE(log->containsInfo("AB包加载完成"));
  EXPECT_TRUE(log->containsInfo("1 3 0.3333333"));
  EXPECT_TRUE(log->containsInfo("3 3 1"));
  EXPECT_NE(world.find("NextMarker"), nullptr);
  EXPECT_FALSE(world.find("Loader"));  // its scene was replaced
}

TEST_F(LoadFromFileExampleTest, ASecondPackageThatFailsKeepsTheFirstAndStopsTheScene) {
  const std::string good = assets.package("good.pk");
  const std::string bad = (assets.root() / "missing.pk").string();
  // never.pk is a valid file on disk, so its absence from the cache proves that loading stopped at
  // the bad entry.
  receiver->callAbPath(kit::encodeHostList({good, bad, assets.package("never.pk")}));
  steps(20);
  EXPECT_EQ(loader->loadedPackages().size(), 1u);
  EXPECT_TRUE(cache().find(good, 1));
  EXPECT_FALSE(cache().find(assets.root() / "never.pk", 1));
  EXPECT_TRUE(log->containsError("missing.pk"));
  EXPECT_FALSE(log->containsInfo("AB包加载完成"));
  EXPECT_EQ(world.find("NextMarker"), nullptr);
  EXPECT_NE(world.find("Loader"), nullptr);
}

TEST_F(LoadFromFileExampleTest, AnEmptyListDoesNothing) {
  receiver->callAbPath("[]");
  steps(5);
  EXPECT_TRUE(loader->PathArr.empty());
  EXPECT_EQ(loader->routineCount(), 0u);
  EXPECT_FALSE(log->containsInfo("AB包加载完成"));
}

TEST_F(LoadFromFileExampleTest, LoadingWaitsForTheCacheToBeReady) {
  const std::string a = assets.package("a.pk");
  cache().setReady(false);
  receiver->callAbPath(kit::encodeHostList({a}));
  steps(5);
  EXPECT_FALSE(cache().find(a, 1));
  // The progress line is held back too, so the wait comes before the package is started, not
  // between its progress line and its load.
  EXPECT_FALSE(log->containsInfo("1 1 1"));
  cache().setReady(true);
  steps(5);
  EXPECT_TRUE(cache().find(a, 1));
  EXPECT_TRUE(log->containsInfo("AB包加载完成"));
}

// Calls `fn` when a line holding `text` is written: a hook into the middle of a routine.
class TriggerSink : public engine::LogSink {
 public:
  TriggerSink(std::string text, std::function<void()> fn) : text_(std::move(text)), fn_(std::move(fn)) {}
  // Runs fn_ inside the logging call, before the writer continues. fn_ must not log a line holding
  // the same text, or it would be entered again.
  void write(engine::LogLevel, std::string_view line) override {
    if (line.find(text_) != std::string_view::npos) fn_();
  }

 private:
  std::string text_;
  std::function<void()> fn_;
};

TEST_F(LoadFromFileExampleTest, ACacheThatStopsBetweenPackagesIsWaitedFor) {
  const std::string a = assets.package("a.pk");
  const std::string b = assets.package("b.pk");
  // The progress line of the second package comes just before its load is asked for.
  world.log().addSink(std::make_shared<TriggerSink>("2 2 1", [this] { cache().setReady(false); }));
  receiver->callAbPath(kit::encodeHostList({a, b}));
  steps(4);
  EXPECT_TRUE(cache().find(a, 1));
  EXPECT_FALSE(cache().find(b, 1));
  // Several failure lines within four frames show that the load is tried again while the cache is
  // off, not given up after one attempt.
  EXPECT_GE(log->count("加载失败"), 3u);
  cache().setReady(true);
  steps(3);
  EXPECT_TRUE(cache().find(b, 1));
  EXPECT_TRUE(log->containsInfo("AB包加载完成"));
}

TEST_F(LoadFromFileExampleTest, ProgressFillsPastEachShareAndIsFullForTheLast) {
  loader->startRoutine(loader->ImageUpdate(1, 2));
  // No frame has run yet: startRoutine itself carries the routine as far as its progress line.
  EXPECT_TRUE(log->containsInfo("1 2 0.5"));
  steps(40);
  // The share is 1/2, and the fill has to pass it by less than 0.1; with steps of 0.05, 0.55 fits
  // and exactly 0.5 does not.
  EXPECT_GT(image->fillAmount(), 0.5f);
  EXPECT_LT(image->fillAmount(), 0.6f);
  loader->startRoutine(loader->ImageUpdate(2, 2));
  steps(10);
  EXPECT_LT(image->fillAmount(), 1.0f);  // it climbs 0.05 a step, it does not jump
  steps(30);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(loader->routineCount(), 0u);
}

TEST_F(LoadFromFileExampleTest, AMissingImageIsAnErrorLineNotACrash) {
  loader->LodingImage = nullptr;
  // The routine has to end by itself after the error line; the count below would stay above zero
  // if it kept waiting for an image.
  loader->startRoutine(loader->ImageUpdate(1, 1));
  steps(5);
  EXPECT_TRUE(log->containsError("LodingImage"));
  EXPECT_EQ(loader->routineCount(), 0u);
}

// The desktop host simulator answers "onAbPath" in the same list format the receiver reads.
TEST(LoadFromFileExampleSimulatorTest, TheSimulatorsPathListLoadsThePackages) {
  ScratchAssets assets;
  engine::World world;
  auto log = std::make_shared<engine::CaptureSink>();
  world.log().addSink(log);
  installScenes(world, assets);
  const std::string a = assets.package("a.pk");
  const std::string b = assets.package("b.pk");
  // The test never calls callAbPath. The loader's first-frame request has to go through the host,
  // which answers the receiver from this file.
  assets.write("paths.json", kit::encodeHostList({a, b}));
  kit::HostSettings settings;
  settings.simulator.pathListFile = (assets.root() / "paths.json").string();
  kit::installHost(world, settings);

  world.createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>();
  // No image is assigned here, and the packages and the next scene are still expected to load.
  auto& loader = world.createObject("Loader").addComponent<LoadFromFileExample>();
  loader.sceneName = "Next";
  for (int i = 0; i < 10; ++i) world.step(1.0f / 60);

  auto& cache = *world.system<engine::PackageCache>();
  EXPECT_TRUE(cache.find(a, 1));
  EXPECT_TRUE(cache.find(b, 1));
  EXPECT_TRUE(log->containsInfo("AB包加载完成"));
  EXPECT_NE(world.find("NextMarker"), nullptr);
}

}  // namespace
