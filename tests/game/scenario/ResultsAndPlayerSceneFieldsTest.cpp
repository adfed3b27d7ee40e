// The results panel, the rating prompt and the player's needs use their scene references without
// checks: a copy of the shipped gameplay scene that leaves one of them empty must fail its load,
// naming the file, the object and the field, and create nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Log.h"
#include "tests/game/GameStateReset.h"

namespace {

using nlohmann::json;

struct BlankCase {
  const char* type;
  const char* field;
  const char* objectPath;  // where the component sits in the scene
};

const BlankCase kCases[] = {
    {"GameOverScript", "gameOverTitle_text", "GameOverScript"},
    {"GameOverScript", "go_TotalCash_Text", "GameOverScript"},
    {"TpsPlayerController", "hunger_image", "Player"},
    {"TpsPlayerController", "thust_image", "Player"},
    {"RateUsPrompt", "rateUs_UI", "HUD/ResultsPanel"},
};

// Drops `field` from the first component of `type` in `objects` and their children; the path of
// the object that held it, or empty when there is none.
std::string dropField(json& objects, const std::string& type, const std::string& field, const std::string& parent) {
  for (json& object : objects) {
    const std::string path =
        object.contains("name") ? (parent.empty() ? "" : parent + "/") + object["name"].get<std::string>() : parent;
    if (object.contains("components"))
      for (json& component : object["components"])
        if (component.value("type", "") == type && component.contains("fields") && component["fields"].contains(field)) {
          component["fields"].erase(field);
          return path;
        }
    if (object.contains("children")) {
      std::string found = dropField(object["children"], type, field, path);
      if (!found.empty()) return found;
    }
  }
  return {};
}

class ResultsAndPlayerSceneFieldsTest : public ::testing::TestWithParam<BlankCase> {
 protected:
  void SetUp() override {
    gametest::resetGameState();
    world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
    world->log().addSink(log);
  }
  void TearDown() override { gametest::resetGameState(); }

  static json shippedScene() {
    std::ifstream in(std::string(CITYDAYS_ASSET_DIR) + "/scenes/GamePlay.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
  }
  bool load(const json& scene) {
    engine::SceneLoader loader(*world);
    auto parsed = loader.parse(scene.dump(), "scenes/GamePlay.json");
    if (!parsed) return false;
    const bool loaded = loader.instantiate(*parsed, world->createScene("GamePlay"));
    errors = loader.errors();
    return loaded;
  }

  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  std::vector<std::string> errors;
};

TEST_F(ResultsAndPlayerSceneFieldsTest, TheShippedSceneSetsThemAll) {
  EXPECT_TRUE(load(shippedScene()));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(ResultsAndPlayerSceneFieldsTest, ASceneLeavingOneOutFailsItsLoadNamingFileObjectAndField) {
  const BlankCase& c = GetParam();
  json scene = shippedScene();
  ASSERT_EQ(dropField(scene["objects"], c.type, c.field, ""), c.objectPath);
  EXPECT_FALSE(load(scene));
  const std::string expected = std::string("scenes/GamePlay.json: object \"") + c.objectPath + "\": field \"" + c.type +
                               "." + c.field + "\": required, but not set";
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors.front());
  EXPECT_EQ(errors.front(), expected);
  EXPECT_TRUE(log->containsError(expected));
  EXPECT_TRUE(world->objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, ResultsAndPlayerSceneFieldsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BlankCase>& info) {
                           return std::string(info.param.type) + "_" + info.param.field;
                         });

}  // namespace
