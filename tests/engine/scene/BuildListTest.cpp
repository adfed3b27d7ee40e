/*
 * Checks that a build list turns JSON text into numbered scene names, and that bad input gives no
 * list but fills the caller's error string. Names and indexes are looked up both ways on a good
 * list, a table of bad texts runs through one parameterised test, and the last tests read from
 * disk instead of from a string.
 */
#include <gtest/gtest.h>

#include "engine/scene/BuildList.h"
#include "tests/TestNames.h"

using namespace engine;

namespace {

TEST(BuildListTest, NamesScenesInOrder) {
  std::string error;
  auto list = BuildList::parse(R"({"scenes": ["Startup", "Splash", "MainMenu", "GamePlay"]})", "build.json", error);
  ASSERT_TRUE(list) << error;
  EXPECT_EQ(list->size(), 4u);
  EXPECT_EQ(list->nameAt(0), "Startup");
  EXPECT_EQ(list->nameAt(1), "Splash");
  EXPECT_EQ(list->indexOf("GamePlay"), 3);
  EXPECT_EQ(list->indexOf("Nowhere"), -1);
  // Four names take indexes 0 to 3, so 4 is the first one past the end. It and a negative index
  // give an empty result, which a caller has to test before use.
  EXPECT_FALSE(list->nameAt(4));
  EXPECT_FALSE(list->nameAt(-1));
}

struct BadList {
  const char* text;
  const char* error;
};

class BuildListErrorTest : public ::testing::TestWithParam<BadList> {};

TEST_P(BuildListErrorTest, IsALineNamingTheFile) {
  std::string error;
  EXPECT_FALSE(BuildList::parse(GetParam().text, "assets/build.json", error));
  // A backward search from position 0 can match at the start alone, so 0 means the line begins
  // with the name handed to parse.
  EXPECT_EQ(error.rfind("assets/build.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The index at the end of each test name keeps names unique: two rows expect the same text "not a
// scene name", and gtest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, BuildListErrorTest,
                         ::testing::Values(BadList{R"({"scenes": [)", "not valid JSON at byte"},
                                           BadList{R"({"levels": []})", "a list \"scenes\""},
                                           BadList{R"({"scenes": []})", "names no scenes"},
                                           BadList{R"({"scenes": ["A", 3]})", "scenes[1]: expected a scene name"},
                                           BadList{R"({"scenes": ["A", "A"]})", "listed twice"},
                                           BadList{R"({"scenes": ["../secret"]})", "not a scene name"},
                                           BadList{R"({"scenes": ["/etc/passwd"]})", "not a scene name"},
                                           BadList{R"({"scenes": ["A"], "extra": 1})", "unknown key \"extra\""},
                                           BadList{R"({"scenes": ["A"], "version": 1e400})", "too large for a double"}),
    ([](const auto& info) { return testnames::fromText(info.param.error) + std::to_string(info.index); }));

TEST(BuildListTest, TheGamesOwnListStartsWithTheStartupScene) {
  std::string error;
  auto list = BuildList::read(std::filesystem::path(CITYDAYS_ASSET_DIR) / "build.json", error);
  ASSERT_TRUE(list) << error;
  EXPECT_EQ(list->nameAt(0), "Startup");
  EXPECT_EQ(list->nameAt(1), "Splash");
  // A missing name has index -1, so this checks presence as well as a place after the first two
  // scenes.
  EXPECT_GE(list->indexOf("MainMenu"), 2);
  EXPECT_GE(list->indexOf("GamePlay"), 2);
}

TEST(BuildListTest, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(BuildList::read("/nonexistent/build.json", error));
  EXPECT_EQ(error, "/nonexistent/build.json: cannot open the build list");
}

}  // namespace
