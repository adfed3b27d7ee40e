// The game's text table against what the game shows. The keys are gathered from the scene files
// and the source code, never from the table, so a text added without its line fails here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalog.h"
#include "game/core/GameTexts.h"
#include "game/core/LevelConstants.h"
#include "tests/game/core/TextKeys.h"

namespace {

using texttest::codeKeys;
using texttest::Found;
using texttest::hasChinese;
using texttest::isKey;
using texttest::sceneKeys;

// Returns null for a key without a line, so callers test the result before reading it.
const game::GameText* line(const std::string& key) { return game::findGameText(key); }

// The two known keys guard against a gathering that finds nothing, which would let the loop pass
// without checking a text. Keys from scenes and code are merged before each one is looked up.
TEST(GameTextsTest, EveryKeyOfTheScenesAndTheCodeHasBothLanguages) {
  const Found scenes = sceneKeys();
  const auto code = codeKeys();
  EXPECT_TRUE(scenes.keys.contains("results.next")) << "the gathering found nothing it should";
  EXPECT_TRUE(code.contains("results.win")) << "the gathering found nothing it should";
  std::map<std::string, std::string> all = scenes.keys;
  // An existing key is left as it is, so for a key found in both, the failure names the place in
  // the scenes.
  all.insert(code.begin(), code.end());
  for (const auto& [key, where] : all) {
    const game::GameText* t = line(key);
    if (!t) {
      ADD_FAILURE() << "\"" << key << "\" (" << where << ") has no line in game/core/GameTexts.cpp";
      continue;
    }
    EXPECT_STRNE(t->zh, "") << key;
    EXPECT_STRNE(t->en, "") << key;
    // Only the name of the Chinese language stays Chinese, so a Chinese reader finds it.
    if (key != "language.zh") {
      EXPECT_FALSE(hasChinese(t->en)) << key << ": the English line holds Chinese: " << t->en;
    }
  }
  for (const auto& s : scenes.literalChinese)
    ADD_FAILURE() << "a text written into a scene instead of a key of the table: " << s;
}

// Goes the other way, from the table to its users, so a line left behind after its last use fails.
// insert() reports false for a key seen before, which finds duplicates.
TEST(GameTextsTest, EveryLineOfTheTableIsUsedOnceAndHasOneKey) {
  const Found scenes = sceneKeys();
  const auto code = codeKeys();
  std::set<std::string> seen;
  for (const game::GameText& t : game::gameTexts()) {
    EXPECT_TRUE(seen.insert(t.key).second) << "two lines for \"" << t.key << "\"";
    EXPECT_TRUE(isKey(t.key)) << "\"" << t.key << "\" is not shaped like a key (lower-case words and dots)";
    EXPECT_TRUE(scenes.keys.contains(t.key) || code.contains(t.key))
        << "\"" << t.key << "\" is in the table but no scene or code shows it";
  }
}

// The game's own texts, word for word (the one English HUD line included, spelling and all).
struct Expected {
  const char* key;
  const char* zh;
};
// Only the Chinese column is compared, byte for byte, so blanks count, such as the one at the end
// of objective.day1. {0} marks where an argument goes: hud.day with "3" shows "第 3 天".
const Expected kGiven[] = {
    {"objective.day1", "-第1天-你必须在这个繁忙的城市里生存10天-找到一个合适的地方并要钱！奋力出击，保持活力。 "},
    {"objective.day2", "-第二天-不要饿死！找到食物来源，让自己吃饱。"},
    {"objective.day3", "-第三天-在城市里闲逛以获得基本生活费用。"},
    {"objective.day4", "-第4天-住在城市街道上收集硬币。"},
    {"objective.day5", "-第5天-饿了？探索食物垃圾箱。"},
    {"objective.day6", "-第6天-呼吸直到你无家可归生活的最后一天。"},
    {"objective.day7", "-第7天-狩猎和探索垃圾！尽一切努力活下去。"},
    {"objective.day8", "-第8天-为你的日常生存而努力工作。"},
    {"objective.day9", "-第9天-打开垃圾箱开始吃剩下的食物并记录你的健康状况。"},
    {"objective.day10", "-第10天-从城市垃圾中找出食物，你可能会得到一些有价值的东西。"},
    {"hud.day", "第 {0} 天"},
    {"pointer.metres", "{0}米"},
    {"slider.good", "好样的！"},
    {"slider.retry", "再试一次"},
    {"loot.hint", "-单击问号以查找唯一项目。"},
    {"hud.already_looted", "You Have Already Equiped Items from this Garbage Container"},
    {"results.win", "任务完成"},
    {"results.lose", "任务失败"},
    {"channel.logout_notice", "已清除数据，即将退出游戏！"},
    {"channel.mail_line", "客服邮箱:{0}"},
};

// A missing key ends the test at once, since the next line reads through the pointer. The
// objectives are stored from index 0, so day 1 is levelObjective[0] and must be "objective.day1".
TEST(GameTextsTest, TheChineseColumnHoldsTheGamesOwnTextsExactly) {
  for (const Expected& e : kGiven) {
    const game::GameText* t = line(e.key);
    ASSERT_NE(t, nullptr) << e.key;
    EXPECT_STREQ(t->zh, e.zh) << e.key;
  }
  for (int day = 1; day <= game::LevelConstants::kDays; ++day)
    EXPECT_EQ(game::LevelConstants::levelObjective[day - 1], "objective.day" + std::to_string(day));
}

// The log sink is added before a test can install the texts, so errors from the installation are
// caught too. Installing is left to each test, because one of them has to store a language first.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() {
    engine::installEngineSystems(world);
    world.log().addSink(log);
  }
  // Gives the label a key and arguments instead of finished text, so it can be written anew when
  // the language changes.
  engine::Text& label(const std::string& key, std::vector<std::string> args = {}) {
    auto& t = world.createObject("Label").addComponent<engine::Text>();
    t.setKey(key, std::move(args));
    return t;
  }
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

// Both labels exist before the choice and no frame is stepped after it, so the change must reach
// living labels at once. The argument "3" has to survive each switch.
TEST_F(LanguageTest, NothingStoredShowsChineseAndAChoiceShowsAtOnceAndIsKept) {
  game::installGameTexts(world);
  engine::Text& title = label("results.win");
  engine::Text& day = label("hud.day", {"3"});
  EXPECT_EQ(title.text(), "任务完成");
  EXPECT_EQ(day.text(), "第 3 天");

  game::chooseLanguage(world, "en");
  EXPECT_EQ(world.prefs().getString("language"), "en");
  EXPECT_EQ(title.text(), "Mission complete");
  EXPECT_EQ(day.text(), "Day 3");

  game::chooseLanguage(world, "zh");
  EXPECT_EQ(world.prefs().getString("language"), "zh");
  EXPECT_EQ(title.text(), "任务完成");
  EXPECT_EQ(day.text(), "第 3 天");
}

// The preference is written directly, past chooseLanguage, so nothing changes until a scene starts
// loading. The catalogue must have switched by then, before the new scene's first label is made.
TEST_F(LanguageTest, TheStoredLanguageIsShownBeforeTheNextSceneIsBuilt) {
  game::installGameTexts(world);
  world.prefs().setString("language", "en");
  engine::Scene& scene = world.createScene("Next");
  world.sceneLoading(scene);
  EXPECT_EQ(world.system<engine::TextCatalog>()->language(), "en");
  EXPECT_EQ(label("results.lose").text(), "Mission failed");
}

// Two errors are expected: one for the stored "fr" at installation and one for the chosen "xx". A
// refused choice is not written, so "fr" stays stored while Chinese is shown.
TEST_F(LanguageTest, AnUnknownStoredOrChosenLanguageShowsChineseWithAnErrorLine) {
  world.prefs().setString("language", "fr");
  game::installGameTexts(world);
  EXPECT_EQ(label("results.win").text(), "任务完成");
  game::chooseLanguage(world, "xx");
  EXPECT_EQ(world.prefs().getString("language"), "fr");
  EXPECT_EQ(world.system<engine::TextCatalog>()->language(), "zh");
  int errors = 0;
  for (const auto& l : log->lines()) errors += l.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 2);
}

// Two labels ask for the same missing key, yet one log line may name it. Lines of any level are
// counted.
TEST_F(LanguageTest, AKeyMissingFromTheTableShowsItselfAndSaysSoOnce) {
  game::installGameTexts(world);
  EXPECT_EQ(label("no.such_text").text(), "no.such_text");
  EXPECT_EQ(label("no.such_text").text(), "no.such_text");
  int errors = 0;
  for (const auto& l : log->lines()) errors += l.text.find("no.such_text") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

}  // namespace
