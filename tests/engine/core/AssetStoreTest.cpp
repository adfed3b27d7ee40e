// Assets by kind and path: loaders, the cache, and paths that try to leave the asset folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Texture.h"

using namespace engine;

namespace {

// The loader registered here reads no disk and counts its calls, so a test can tell a real load
// from a cache hit or a refusal.
class AssetStoreTest : public ::testing::Test {
 protected:
  AssetStore store{"/assets"};
  int loads = 0;
  void SetUp() override {
    store.registerLoader("Texture", [this](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
      ++loads;
      // The file name alone selects the failure, so a test chooses the outcome through the path it
      // asks for.
      if (file.filename() == "missing.png") {
        error = "cannot open " + file.string();
        return nullptr;
      }
      // One pixel of four channel bytes, all 255.
      return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
    });
  }
};

TEST_F(AssetStoreTest, LoadsOnceAndKeepsThePath) {
  std::string error;
  auto a = store.load<Texture>("ui/a.png", error);
  auto again = store.load<Texture>("ui/a.png", error);
  ASSERT_NE(a, nullptr);
  // Both calls must give the same pointer, not just equal content. With loads at 1, the second
  // answer came from the cache.
  EXPECT_EQ(a, again);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a->path(), "ui/a.png");
  EXPECT_EQ(a->width(), 1);
}

TEST_F(AssetStoreTest, LoaderErrorIsPassedOn) {
  std::string error;
  EXPECT_EQ(store.load<Texture>("missing.png", error), nullptr);
  // The loader was handed the store's root joined with the asset path, and its message reaches the
  // caller.
  EXPECT_NE(error.find("/assets/missing.png"), std::string::npos) << error;
}

TEST_F(AssetStoreTest, UnknownKindNamesKindAndPath) {
  std::string error;
  EXPECT_EQ(store.load("Sound", "a.wav", error), nullptr);
  EXPECT_NE(error.find("Sound"), std::string::npos);
  EXPECT_NE(error.find("a.wav"), std::string::npos);
}

TEST_F(AssetStoreTest, PathsLeavingTheFolderAreRefused) {
  // Three ways out: straight up, up after entering a subfolder (the second path reduces to
  // ../secret.png), and an absolute path that ignores the root.
  for (const char* path : {"../secret.png", "ui/../../secret.png", "/etc/passwd"}) {
    std::string error;
    EXPECT_EQ(store.load<Texture>(path, error), nullptr) << path;
    EXPECT_NE(error.find("leaves the asset folder"), std::string::npos) << path;
  }
  // The refusal comes before the loader is called, so no file outside the folder is reached
  // through it.
  EXPECT_EQ(loads, 0);
}

TEST_F(AssetStoreTest, AssetsMadeInCodeAreFoundByPath) {
  auto made = std::make_shared<Texture>();
  // Adding also sets the asset's path, as checked below, and later loads find the object without
  // running the loader.
  store.add("Texture", "generated/white", made);
  std::string error;
  EXPECT_EQ(store.load<Texture>("generated/white", error), made);
  EXPECT_EQ(made->path(), "generated/white");
  EXPECT_EQ(loads, 0);
}

}  // namespace
