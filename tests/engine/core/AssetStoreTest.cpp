// Assets by kind and path: loaders, the cache, and paths that try to leave the asset folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Texture.h"

using namespace engine;

namespace {

// A store with one Texture loader that never touches the disk, so the asset folder need not exist.
// It counts its calls, which lets the tests tell a cached asset from one that was read again.
class AssetStoreTest : public ::testing::Test {
 protected:
  AssetStore store{"/assets"};
  int loads = 0;
  void SetUp() override {
    store.registerLoader("Texture", [this](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
      ++loads;
      // The one file name that fails. The message holds the full path, so a test can see both that
      // the error came through and that the path was joined to the folder.
      if (file.filename() == "missing.png") {
        error = "cannot open " + file.string();
        return nullptr;
      }
      // One pixel of four bytes.
      return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
    });
  }
};

TEST_F(AssetStoreTest, LoadsOnceAndKeepsThePath) {
  std::string error;
  auto a = store.load<Texture>("ui/a.png", error);
  auto again = store.load<Texture>("ui/a.png", error);
  ASSERT_NE(a, nullptr);
  // The same pointer, not an equal copy: everyone who loads a path shares one asset.
  EXPECT_EQ(a, again);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a->path(), "ui/a.png");
  EXPECT_EQ(a->width(), 1);
}

TEST_F(AssetStoreTest, LoaderErrorIsPassedOn) {
  std::string error;
  EXPECT_EQ(store.load<Texture>("missing.png", error), nullptr);
  EXPECT_NE(error.find("/assets/missing.png"), std::string::npos) << error;
}

TEST_F(AssetStoreTest, UnknownKindNamesKindAndPath) {
  std::string error;
  // No loader is registered for this kind, so the error has to say what was asked for.
  EXPECT_EQ(store.load("Sound", "a.wav", error), nullptr);
  EXPECT_NE(error.find("Sound"), std::string::npos);
  EXPECT_NE(error.find("a.wav"), std::string::npos);
}

TEST_F(AssetStoreTest, PathsLeavingTheFolderAreRefused) {
  // A plain step up, a path that goes down one folder and up two, and an absolute path.
  for (const char* path : {"../secret.png", "ui/../../secret.png", "/etc/passwd"}) {
    std::string error;
    EXPECT_EQ(store.load<Texture>(path, error), nullptr) << path;
    EXPECT_NE(error.find("leaves the asset folder"), std::string::npos) << path;
  }
  // The refusal comes before the loader runs, so no file outside the folder is ever opened.
  EXPECT_EQ(loads, 0);
}

TEST_F(AssetStoreTest, AssetsMadeInCodeAreFoundByPath) {
  auto made = std::make_shared<Texture>();
  store.add("Texture", "generated/white", made);
  std::string error;
  EXPECT_EQ(store.load<Texture>("generated/white", error), made);
  EXPECT_EQ(made->path(), "generated/white");
  EXPECT_EQ(loads, 0);
}

}  // namespace

namespace {

// What memory running low may drop: what a loader can read again and nobody else holds.
TEST_F(AssetStoreTest, DropUnusedForgetsOnlyLoadedAssetsNobodyHolds) {
  std::string error;
  auto held = store.load<Texture>("ui/held.png", error);
  // The result is thrown away, so the store is the last holder.
  store.load<Texture>("ui/loose.png", error);
  store.add("Texture", "made/in-code", std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 0)));
  ASSERT_EQ(store.size(), 3u);
  // Just the loose one goes. The asset made in code stays although nobody else holds it, since no
  // loader could bring it back.
  EXPECT_EQ(store.dropUnused(), 1u);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store.load<Texture>("ui/held.png", error), held) << "a held asset stays the same one";
  EXPECT_NE(store.load<Texture>("made/in-code", error), nullptr) << "nothing could make it again";
  // Two loads so far: the held asset and the one made in code were both answered from the store.
  EXPECT_EQ(loads, 2);
  EXPECT_NE(store.load<Texture>("ui/loose.png", error), nullptr);
  EXPECT_EQ(loads, 3) << "a dropped asset is read again";
}

// A picture held only by a dropped asset goes in the same call.
TEST_F(AssetStoreTest, DropUnusedFollowsAChainOfHolders) {
  struct Holder : Asset {
    std::shared_ptr<Texture> picture;
  };
  // Loads another asset from inside a loader, so the store must allow a nested load while the
  // outer one is still under way.
  store.registerLoader("Holder", [this](const std::filesystem::path&, std::string& error) -> std::shared_ptr<Asset> {
    auto h = std::make_shared<Holder>();
    h->picture = store.load<Texture>("ui/picture.png", error);
    return h;
  });
  std::string error;
  ASSERT_NE(store.load("Holder", "ui/holder", error), nullptr);
  ASSERT_EQ(store.size(), 2u);
  // The picture has two holders at first, the store and the Holder. It becomes unused when the
  // Holder is dropped, so a single pass that looked at the picture first would miss it.
  EXPECT_EQ(store.dropUnused(), 2u);
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
