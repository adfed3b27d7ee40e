/*
 * Runs the package cache inside a real World against real files in a temporary folder. Each test
 * calls cache.load with a path and a version, steps the world where the load needs a frame, then
 * reads the package or the error text from the returned operation. A loaded package is kept under
 * its path and version, while a failed load leaves only its error. googletest builds the fixture
 * anew for each test, so world, cache and log sink are not shared between tests.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/package/PackageCache.h"
#include "engine/package/installPackages.h"

using namespace engine;

namespace {

class PackageCacheLoads : public testing::Test {
 protected:
  World world;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  // Members initialise in declaration order, so world must stay above cache, which is installed
  // into it.
  PackageCache& cache = installPackages(world);
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("citydays-pk-" + std::to_string(::getpid()) + "-" + testName());

  static std::string testName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

  PackageCacheLoads() {
    world.log().addSink(log);
    // A parameterised test's name contains a slash, which makes dir two levels deep, so the parent
    // has to be created as well.
    std::filesystem::create_directories(dir);
  }
  ~PackageCacheLoads() override { std::filesystem::remove_all(dir); }

  std::string writeSample(const std::string& name) {
    std::string error;
    const auto file = dir / name;
    EXPECT_TRUE(writePackageFile(file, {{"street.png", {1, 2, 3}}, {"music.ogg", {4}}}, error)) << error;
    return file.string();
  }
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // load can read them.
  void writeRaw(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
};

TEST_F(PackageCacheLoads, LoadsInAFollowingFrameAndKeepsThePackage) {
  ASSERT_TRUE(cache.ready());
  const std::string path = writeSample("a.pk");
  auto op = cache.load(path, 1);
  EXPECT_FALSE(op->isDone());
  world.step(1.0f / 60.0f);
  ASSERT_TRUE(op->isDone());
  ASSERT_EQ(op->error(), "");
  ASSERT_TRUE(op->package());
  EXPECT_EQ(*op->package()->find("street.png"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(cache.find(path, 1), op->package());

  // Same path and version: at once, the same package, even after the file is gone.
  std::filesystem::remove(path);
  auto again = cache.load(path, 1);
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(again->package(), op->package());
  // Another version is another load.
  auto other = cache.load(path, 2);
  // The file is gone by now, so version 2 has to fail; the kept version 1 package is not handed
  // out in its place.
  world.step(1.0f / 60.0f);
  EXPECT_NE(other->error().find("no such file"), std::string::npos) << other->error();
  EXPECT_EQ(cache.loadedCount(), 1u);
}

TEST_F(PackageCacheLoads, TwoLoadsOfOnePackageInOneFrameShareTheOperation) {
  const std::string path = writeSample("b.pk");
  auto first = cache.load(path, 1);
  auto second = cache.load(path, 1);
  EXPECT_EQ(first, second);
}

TEST_F(PackageCacheLoads, AcceptsFileAddresses) {
  const std::string path = writeSample("c.pk");
  auto op = cache.load("file://" + path, 1);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(op->error(), "");
  EXPECT_TRUE(op->package());
}

struct LoadFailure {
  const char* name;
  const char* file;      // written under the test folder; nullptr: no file
  const char* contents;  // of that file
  const char* mentions;
};

// The base fixture is a plain testing::Test, so the parameter support has to be mixed in here.
class PackageCacheFailures : public PackageCacheLoads, public testing::WithParamInterface<LoadFailure> {};

TEST_P(PackageCacheFailures, EndInAnErrorTextAndAnErrorLine) {
  const LoadFailure& f = GetParam();
  std::string path = (dir / (f.file ? f.file : "missing.pk")).string();
  // The "missing" case has a null file and writes nothing, so the load meets a path that does not
  // exist.
  if (f.file) writeRaw(f.file, f.contents);
  auto op = cache.load(path, 1);
  world.step(1.0f / 60.0f);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->package());
  EXPECT_NE(op->error().find(path), std::string::npos) << op->error();
  EXPECT_NE(op->error().find(f.mentions), std::string::npos) << op->error();
  EXPECT_TRUE(log->containsError(op->error()));
  EXPECT_EQ(cache.loadedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageCacheFailures,
    testing::Values(LoadFailure{"missing", nullptr, "", "no such file"},
                    LoadFailure{"empty", "empty.pk", "", "wrong magic"},
                    LoadFailure{"foreign", "foreign.pk", "PK\x03\x04 a zip file, not ours", "wrong magic"},
                    LoadFailure{"truncated", "cut.pk", "CDPK\x01\x00\x00\x00\x02\x00\x00", "cut short"}),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST_F(PackageCacheLoads, AFolderIsNotAPackage) {
  auto op = cache.load(dir.string(), 1);
  world.step(1.0f / 60.0f);
  EXPECT_NE(op->error().find("no such file"), std::string::npos) << op->error();
}

TEST_F(PackageCacheLoads, RefusesWebAddressesEmptyPathsAndLoadsWhileNotReady) {
  auto web = cache.load("https://example.com/a.pk", 1);
  world.step(1.0f / 60.0f);
  EXPECT_NE(web->error().find("only files on this device"), std::string::npos) << web->error();

  auto empty = cache.load("", 1);
  // No step runs before this check: an empty path is refused inside load itself.
  EXPECT_TRUE(empty->isDone());
  EXPECT_NE(empty->error().find("empty"), std::string::npos);

  cache.setReady(false);
  // The sample file exists and is well formed, so only the not-ready state can cause this refusal.
  auto early = cache.load(writeSample("d.pk"), 1);
  EXPECT_TRUE(early->isDone());
  EXPECT_NE(early->error().find("not ready"), std::string::npos);
}

}  // namespace
