/*
 * Covers the path from catalogue entries to the strings that Text components show: choosing a
 * language, falling back, filling placeholders and refreshing keyed texts when the language
 * changes. The fixture fills a catalogue with two languages and captures the log, so tests can
 * also count the errors a lookup leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalog.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class TextCatalogTest : public uitest::UiFixture {
 protected:
  TextCatalogTest() {
    // The scene loader test names its components by type, so the engine's types have to be in the
    // registry first.
    registerEngineComponents(world.registry());
    world.log().addSink(log);
    catalog = world.system<TextCatalog>();
    // The order matters: the language added first becomes the current one and the fallback.
    catalog->add("zh", "greet", "你好，{0}");
    catalog->add("zh", "only.zh", "只有中文");
    catalog->add("en", "greet", "Hello, {0}");
  }
  int errors() const {
    int n = 0;
    // The comparison adds 1 for an error line and 0 for any other.
    for (const auto& l : log->lines()) n += l.level == LogLevel::Error;
    return n;
  }
  TextCatalog* catalog = nullptr;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

TEST_F(TextCatalogTest, TheFirstLanguageIsTheDefaultAndAMissingEntryFallsBackToIt) {
  EXPECT_EQ(catalog->language(), "zh");
  EXPECT_TRUE(catalog->setLanguage("en"));
  std::vector<std::string> args{"Li"};
  EXPECT_EQ(catalog->text("greet", args), "Hello, Li");
  // This key has no "en" entry, so the default language's text is returned, and that is not logged
  // as an error.
  EXPECT_EQ(catalog->text("only.zh"), "只有中文");
  EXPECT_EQ(errors(), 0);
}

TEST_F(TextCatalogTest, AnUnknownLanguageIsRefusedAndTheShownOneStays) {
  EXPECT_FALSE(catalog->setLanguage("fr"));
  EXPECT_EQ(catalog->language(), "zh");
  EXPECT_EQ(errors(), 1);
}

struct FormatCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

TEST(FormatTextTest, NumberedPlaceholdersTakeTheirArgumentsAndOtherBracesStay) {
  const FormatCase cases[] = {
      {"第 {0} 天", {"3"}, "第 3 天"},
      {"{1}/{0}", {"a", "b"}, "b/a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{2} is missing", {"a"}, "{2} is missing"},
      {"{x} {} {", {"a"}, "{x} {} {"},
      {"no braces", {}, "no braces"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST_F(TextCatalogTest, AKeyedTextFollowsAChangeOfLanguageAndAPlainStringEndsTheKey) {
  auto& keyed = world.createObject("Keyed").addComponent<Text>();
  keyed.setKey("greet", {"Wang"});
  auto& inactive = world.createObject("Hidden").addComponent<Text>();
  inactive.setKey("greet", {"Zhao"});
  inactive.gameObject().setActive(false);
  auto& plain = world.createObject("Plain").addComponent<Text>();
  plain.setKey("greet", {"Liu"});
  // Setting a plain string drops the key, so the language change below must not overwrite "42".
  plain.setText("42");
  EXPECT_EQ(keyed.text(), "你好，Wang");

  catalog->setLanguage("en");
  EXPECT_EQ(keyed.text(), "Hello, Wang");
  EXPECT_EQ(inactive.text(), "Hello, Zhao");
  EXPECT_EQ(plain.text(), "42");
  EXPECT_TRUE(plain.key().empty());
}

TEST_F(TextCatalogTest, ASceneTextWithAKeyShowsItsEntryInTheLanguageTheSourceNamesBeforeTheBuild) {
  std::string wanted = "en";
  // The lambda reads the local by reference, so assigning to it later changes what the next build
  // is told.
  catalog->setLanguageSource([&] { return wanted; });
  SceneLoader loader(world);
  auto file = loader.parse(R"({"objects": [
    {"name": "Label", "active": false, "components": [{"type": "RectTransform"},
      {"type": "Text", "fields": {"key": "greet", "args": ["Chen"]}}]}]})", "scenes/T.json");
  ASSERT_TRUE(file);
  ASSERT_TRUE(loader.instantiate(*file, world.createScene("T")));
  // The label is inactive, so the search has to include inactive objects.
  Text* label = world.findObjectOfType<Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Hello, Chen");

  wanted = "zh";
  ASSERT_TRUE(loader.instantiate(*file, world.createScene("T2")));
  // This is still the label of the first scene: building the second one switched the language, and
  // existing texts followed.
  EXPECT_EQ(label->text(), "你好，Chen");
}

TEST_F(TextCatalogTest, AKeyWithoutAnEntryShowsTheKeyAndOneErrorLine) {
  auto& a = world.createObject("A").addComponent<Text>();
  a.setKey("missing.key");
  // The key is missing in the new language too, yet the total stays at one error.
  catalog->setLanguage("en");
  EXPECT_EQ(a.text(), "missing.key");
  EXPECT_EQ(errors(), 1);
}

}  // namespace
