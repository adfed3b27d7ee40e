// Every English text in its box, laid out with the game's own font and line breaking at a
// landscape and a portrait screen: no text may need more lines than its box holds, nor a word
// more room than its line. Texts of the scenes are measured in their own boxes; texts the code
// puts into a scene's label (objectives, results, captions...) in the label they go into.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "desktop/FontLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalog.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameTexts.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/core/TextKeys.h"

namespace {

// Where the code shows a key: the scene and the end of the label's path in it. A key the code
// uses must be listed here (or below, with why it has no box of the game's).
struct ShownIn {
  const char* keyPrefix;
  const char* scene;
  const char* path;
};
const ShownIn kShownIn[] = {
    {"objective.day", "GamePlay", "ObjectiveDialog/Panel/Objective"},
    {"hud.day", "GamePlay", "DayCaption/Day"},
    {"results.win", "GamePlay", "ResultsPanel/Panel/Title"},
    {"results.lose", "GamePlay", "ResultsPanel/Panel/Title"},
    {"results.cause_", "GamePlay", "ResultsPanel/Panel/FailReason"},
    {"results.progress_", "GamePlay", "ResultsPanel/Panel/DayProgress"},
    {"results.earned", "GamePlay", "ResultsPanel/Panel/DayEarnings"},
    {"results.unlocked", "GamePlay", "ResultsPanel/Panel/UnlockedDay"},
    {"results.all_done", "GamePlay", "ResultsPanel/Panel/UnlockedDay"},
    {"slider.good", "GamePlay", "GameSlider_UI/Panel/Result"},
    {"slider.retry", "GamePlay", "GameSlider_UI/Panel/Result"},
    {"slider.hint", "GamePlay", "GameSlider_UI/Panel/Title"},
    {"hud.already_looted", "GamePlay", "MessagePanel/MessageText"},
    {"police.called", "GamePlay", "MessagePanel/MessageText"},
    {"cue.", "GamePlay", "SoundCuePanel/Caption"},
    {"pointer.metres", "GamePlay", "ObjectivePointer/ArrowDistance"},
    {"loot.hint", "GamePlay", "Collector_UI/Panel/Hint"},
    {"loading.line", "MainMenu", "LoadingPanel/Message"},
    {"tutorial.walk_left", "GamePlay", "TutorialPanel/Card/Walk"},
    {"tutorial.goal_items", "GamePlay", "TutorialPanel/Card/Goal"},
    {"channel.mail_line", "MainMenu", "ChannelPanel/Panel/MailLine"},
};
// Keys with no box of the game's: the host shows them in its own toast; an item's name is kept
// with the item and not drawn.
const std::set<std::string> kNotInABox = {"channel.logout_notice", "prefs.damaged"};
bool isItemName(const std::string& key) {
  return key.starts_with("loot.") && !key.ends_with("_hint") && key != "loot.hint" && key != "loot.title" &&
         key != "loot.inventory";
}
bool isItemHint(const std::string& key) { return key.starts_with("loot.") && key.ends_with("_hint"); }

// Long enough stand-ins for what the code fills in.
std::vector<std::string> sampleArgs(const std::string& key) {
  if (key == "channel.mail_line") return {"service@citydays.example.com"};
  return {"100", "100", "100"};
}

std::string pathOf(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

struct Screen {
  const char* name;
  glm::ivec2 size;
};

class TextFitTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
    world->log().addSink(log);
    world->app().setScreenSize(GetParam().size);
    world->prefs().setString(game::prefkeys::kLanguage, game::kEnglish);
    world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 1);
    fonts = std::make_unique<desktop::FontLibrary>(world->log());
  }
  void TearDown() override { game::GameConstants::levelNo = 1; }

  void load(const std::string& scene) {
    if (scene == "GamePlay") game::GameConstants::levelNo = 1;
    ASSERT_TRUE(world->system<engine::SceneManager>()->loadSceneNow(scene));
    for (int i = 0; i < 3; ++i) world->step(1.0f / 60.0f);
    world->system<engine::UiSystem>()->layout();
  }
  engine::Text* labelAt(const std::string& suffix) {
    engine::Text* found = nullptr;
    for (engine::Text* t : world->findObjectsOfType<engine::Text>(true)) {
      const std::string path = pathOf(t->gameObject());
      if (path == suffix || path.ends_with("/" + suffix)) found = t;
    }
    return found;
  }
  // Lays `text` out in the label's box as the renderer draws it; a failure names what overflowed.
  void expectFits(const engine::Text& label, const std::string& text, const std::string& what) {
    auto* rt = label.rectTransform();
    ASSERT_NE(rt, nullptr) << what;
    const engine::Rect own = rt->rect();
    const engine::Rect box = engine::screenRectOf(label.gameObject());
    if (own.width <= 0.0f || own.height <= 0.0f) {
      ADD_FAILURE() << what << ": the label " << pathOf(label.gameObject()) << " has no room at all";
      return;
    }
    const float scale = box.width / own.width;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize() * scale)));
    const int wrap = std::max(1, static_cast<int>(std::lround(own.width * scale)));
    const desktop::TextPicture pic = fonts->render({{text, engine::Color{1, 1, 1, 1}}}, pixelSize, wrap,
                                                   label.horizontalAlignment());
    ++measured;
    const int lineSkip = fonts->lineHeight(pixelSize);
    const int lines = pic.height / std::max(1, lineSkip);
    // A line may reach a little into the box's edge; a whole line more may not.
    EXPECT_LE(pic.height, box.height + lineSkip * 0.25f)
        << what << " (\"" << text << "\") needs " << lines << " lines of " << lineSkip << " px, " << pic.height
        << " px, in " << pathOf(label.gameObject()) << " of " << box.width << " x " << box.height << " px";
    EXPECT_LE(pic.width - 2, wrap) << what << " (\"" << text << "\") is wider than "
                                   << pathOf(label.gameObject());
  }

  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  std::unique_ptr<desktop::FontLibrary> fonts;
  int measured = 0;
};

TEST_P(TextFitTest, EveryEnglishTextFitsItsBox) {
  ASSERT_TRUE(fonts->ok()) << "no font (scripts/setup installs fonts-wqy-microhei)";
  auto* catalog = world->system<engine::TextCatalog>();
  std::set<std::string> boxed;  // keys seen in a box of their own
  for (const char* scene : {"Startup", "Splash", "MainMenu", "GamePlay"}) {
    SCOPED_TRACE(scene);
    load(scene);
    ASSERT_EQ(catalog->language(), game::kEnglish);
    for (engine::Text* t : world->findObjectsOfType<engine::Text>(true)) {
      if (t->key().empty()) continue;
      boxed.insert(t->key());
      expectFits(*t, catalog->text(t->key(), t->args()), t->key());
    }
    // What the code shows in this scene's labels.
    std::map<std::string, std::string> others = texttest::codeKeys();
    for (const auto& [key, where] : texttest::sceneKeys().keys) others.emplace(key, where);
    for (const auto& [key, where] : others) {
      if (kNotInABox.contains(key) || isItemName(key)) continue;
      const std::string lookFor = isItemHint(key) ? "loot.hint" : key;
      for (const ShownIn& s : kShownIn) {
        if (!lookFor.starts_with(s.keyPrefix) || scene != std::string(s.scene)) continue;
        engine::Text* label = labelAt(s.path);
        ASSERT_NE(label, nullptr) << "no label " << s.path << " in " << scene << " for " << key;
        const std::vector<std::string> args = sampleArgs(key);
        expectFits(*label, catalog->text(key, args), key);
        boxed.insert(key);
      }
    }
  }
  // Every key has been measured somewhere, or is known to have no box of the game's.
  std::map<std::string, std::string> all = texttest::codeKeys();
  for (const auto& [key, where] : texttest::sceneKeys().keys) all.emplace(key, where);
  for (const auto& [key, where] : all)
    if (!boxed.contains(key) && !kNotInABox.contains(key) && !isItemName(key))
      ADD_FAILURE() << "\"" << key << "\" (" << where << ") was laid out in no box: add where it shows to kShownIn";
  EXPECT_GT(measured, 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(Screen{"Landscape", {1280, 720}}, Screen{"Portrait", {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
