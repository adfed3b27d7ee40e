// The day driver, the objective pointer and the tutorial rely on the references the gameplay
// scene sets: a copy of the shipped scene with one of them blanked fails its load, and the error
// line names the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/TestNames.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace {

using nlohmann::json;

struct BlankedReference {
  const char* object;     // the object's name in the scene
  const char* component;  // the component's type
  const char* field;
  int entry;              // a list's entry to set to null, or -1 to leave the whole field out
  const char* problem;
};

constexpr const char* kNotSet = "required, but not set";
constexpr const char* kEmptyList = "required, but the list is empty";

const BlankedReference kBlanked[] = {
    {"GamePlayScript", "GamePlayScript", "pennisCollect_Text", -1, kNotSet},
    {"GamePlayScript", "GamePlayScript", "objective_Dialog", -1, kNotSet},
    {"GamePlayScript", "GamePlayScript", "wakeUp_Animation", -1, kNotSet},
    {"GamePlayScript", "GamePlayScript", "_intelligentArrow", -1, kNotSet},
    {"GamePlayScript", "GamePlayScript", "LevelsObject", 6, kNotSet},
    {"GamePlayScript", "GamePlayScript", "arrowTarget", -1, kEmptyList},
    {"GamePlayScript", "GamePlayScript", "policeStars", 2, kNotSet},
    {"ObjectivePointer", "IntelligentDistanceCalculator", "playerCamera", -1, kNotSet},
    {"ObjectivePointer", "IntelligentDistanceCalculator", "distanceOnDestination_Text", -1, kNotSet},
    {"Tutorial", "TutorialPanel", "panel", -1, kNotSet},
};

// "GamePlayScript.LevelsObject[6]" or "TutorialPanel.panel".
std::string described(const BlankedReference& c) {
  std::string text = std::string(c.component) + "." + c.field;
  if (c.entry >= 0) text += "[" + std::to_string(c.entry) + "]";
  return text;
}

void PrintTo(const BlankedReference& c, std::ostream* os) { *os << described(c); }

std::string shippedText(const std::string& scene) {
  std::ifstream in(std::string(CITYDAYS_ASSET_DIR) + "/scenes/" + scene + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Finds the object called `name` among `objects` and their children; returns its path
// ("Parent/Child") and leaves `found` pointing at it.
std::optional<std::string> findObject(json& objects, const std::string& name, json*& found, const std::string& above = "") {
  for (json& o : objects) {
    const std::string path = above.empty() ? o.value("name", "") : above + "/" + o.value("name", "");
    if (o.value("name", "") == name) {
      found = &o;
      return path;
    }
    if (auto children = o.find("children"); children != o.end())
      if (auto inside = findObject(*children, name, found, path)) return inside;
  }
  return std::nullopt;
}

class DayReferencesTest : public scenario::ScenarioTest {
 protected:
  bool loadText(const std::string& text) {
    engine::SceneLoader loader(*world);
    auto parsed = loader.parse(text, "scenes/GamePlay.json");
    return parsed && loader.instantiate(*parsed, world->createScene("GamePlay"));
  }
};

TEST_F(DayReferencesTest, TheShippedSceneLoadsAsCopied) {
  EXPECT_TRUE(loadText(json::parse(shippedText("GamePlay")).dump())) << errorLines();
}

class BlankedReferenceTest : public DayReferencesTest, public ::testing::WithParamInterface<BlankedReference> {};

TEST_P(BlankedReferenceTest, FailsTheLoadNamingFileObjectAndField) {
  const BlankedReference& c = GetParam();
  json scene = json::parse(shippedText("GamePlay"));
  json* object = nullptr;
  const std::optional<std::string> path = findObject(scene["objects"], c.object, object);
  ASSERT_TRUE(path) << "no object " << c.object << " in the shipped scene";
  json* fields = nullptr;
  for (json& component : (*object)["components"])
    if (component.value("type", "") == c.component) fields = &component["fields"];
  ASSERT_NE(fields, nullptr) << c.object << " has no " << c.component;
  ASSERT_TRUE(fields->contains(c.field)) << "the shipped scene leaves " << c.field << " out already";
  if (c.entry < 0) {
    fields->erase(c.field);
  } else {
    ASSERT_LT(c.entry, static_cast<int>((*fields)[c.field].size()));
    (*fields)[c.field][static_cast<std::size_t>(c.entry)] = nullptr;
  }

  EXPECT_FALSE(loadText(scene.dump()));
  const std::string expected =
      "scenes/GamePlay.json: object \"" + *path + "\": field \"" + described(c) + "\": " + c.problem;
  EXPECT_NE(errorLines().find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n" << errorLines();
}

INSTANTIATE_TEST_SUITE_P(GamePlay, BlankedReferenceTest, ::testing::ValuesIn(kBlanked),
                         [](const ::testing::TestParamInfo<BlankedReference>& info) {
                           return testnames::fromText(described(info.param));
                         });

}  // namespace
