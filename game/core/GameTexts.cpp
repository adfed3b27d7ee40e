/*
 * Holds the game's texts in Chinese and English and connects them to the world's text catalog and
 * the player's stored language. At setup installGameTexts() copies the table into the catalog,
 * tells it where to read the language from and selects that language. Later changes go through
 * chooseLanguage(), which updates both the preference and the catalog. storedLanguage() is the one
 * place that reads the preference, and it answers with one of the two known languages whatever was
 * stored. The table itself is constant; lookups in it need neither a world nor a catalog.
 */
#include "game/core/GameTexts.h"

#include <iterator>

#include "engine/core/World.h"
#include "engine/ui/TextCatalog.h"
#include "game/core/PreferenceKeys.h"

namespace game {

namespace {

// Adding a text: one line here, {key, Chinese, English}, then use the key (tr("key") in the
// scene generators, Text::setKey or engine::localized in code). "{0}", "{1}"... take the
// arguments the caller passes.
constexpr GameText kTexts[] = {
    // The game's name and the screens around the game.
    {"game.title", "城市十日", "City Days"},
    {"splash.subtitle", "在繁忙的城市里活过十天", "Survive ten days in the busy city"},
    {"consent.summary",
     "欢迎来到《城市十日》！开始游戏前，请阅读并同意我们的隐私政策。\n"
     "游戏进度（已解锁的天数、金币）只保存在您的设备上。"
     "渠道和广告服务为展示广告，可能会收集设备型号、系统版本和网络状态等必要信息。\n"
     "点击“同意”即表示您已阅读并同意隐私政策。",
     "Welcome to City Days! Before you play, please read and agree to our privacy policy.\n"
     "Your progress (days unlocked, coins) is kept on your device only. "
     "To show ads, the channel and ad services may collect what they need, such as the device model, "
     "system version and network state.\n"
     "Tapping \"Agree\" means you have read and agree to the privacy policy."},
    {"consent.open_page", "打开政策页面", "Policy page"},
    {"consent.agree", "同意并进入游戏", "Agree and play"},
    {"consent.leave", "不同意并退出", "Disagree and quit"},
    {"consent.enter", "暂不同意，先进入", "Not now, just play"},
    {"consent.reading", "正在读取隐私政策……", "Loading the privacy policy…"},
    {"consent.full_title", "隐私政策全文", "The full privacy policy"},
    {"common.privacy_policy", "隐私政策", "Privacy policy"},
    {"common.read_all", "阅读全文", "Read it all"},
    {"common.back", "返回", "Back"},
    {"common.close", "关闭", "Close"},
    {"common.ok", "好的", "OK"},
    {"common.got_it", "知道了", "Got it"},
    {"common.restart", "重新开始", "Restart"},
    {"common.main_menu", "主菜单", "Main menu"},

    // Main menu, day selection, settings.
    {"menu.subtitle", "在街头活过十天", "Ten days on the streets"},
    {"menu.play", "开始", "Play"},
    {"menu.video", "看视频 +100", "Video +100"},
    {"menu.more_games", "更多游戏", "More games"},
    {"menu.rate", "评分", "Rate"},
    {"days.title", "选择一天", "Choose a day"},
    {"days.day", "第{0}天", "Day {0}"},
    {"days.kind_beg", "乞讨", "Begging"},
    {"days.kind_rummage", "翻找", "Rummaging"},
    {"days.start", "出发", "Go"},
    {"lock.title", "还没解锁", "Locked"},
    {"lock.why", "先完成前面的日子，\n这一天才会解锁。", "Finish the days before it\nto unlock this one."},
    {"exit.title", "要离开吗？", "Leaving?"},
    {"exit.question", "今天就到这里，明天再来？", "That's it for today? Come back tomorrow!"},
    {"exit.yes", "离开", "Leave"},
    {"exit.no", "留下", "Stay"},
    {"settings.title", "设置", "Settings"},
    {"settings.volume", "音量", "Volume"},
    {"settings.music", "音乐", "Music"},
    {"settings.colour_safe", "色盲模式", "Colour-blind mode"},
    {"settings.language", "语言", "Language"},
    {"settings.sound_cues", "声音提示", "Sound cues"},
    {"settings.left_handed", "左手模式", "Left-handed"},
    // Each language's name in its own script, whichever language is shown.
    {"language.zh", "中文", "中文"},
    {"language.en", "English", "English"},
    {"loading.title", "加载中……", "Loading…"},
    {"loading.line1", "正在唤醒城市……", "The city wakes up…"},
    {"loading.line2", "行人走上街头……", "People fill the streets…"},
    {"loading.line3", "汽车开上马路……", "Cars take to the roads…"},
    {"loading.line4", "警察开始巡逻……", "The police start their rounds…"},
    {"loading.line5", "马上就好……", "Almost there…"},

    // Channel panel and native ads.
    {"channel.title", "隐私与服务", "Privacy & services"},
    {"channel.more_games", "更多精彩游戏", "More great games"},
    {"channel.logout", "注销并清除数据", "Log out and clear data"},
    {"channel.logout_notice", "已清除数据，即将退出游戏！", "Your data is cleared; the game will close now!"},
    {"channel.mail_line", "客服邮箱:{0}", "Support mail: {0}"},
    {"channel.exit", "退出游戏", "Quit game"},
    {"ads.learn_more", "点击了解更多", "Tap to learn more"},
    {"ads.badge", "广告", "Ad"},

    // The day: objectives, HUD, dialogs.
    {"objective.day1", "-第1天-你必须在这个繁忙的城市里生存10天-找到一个合适的地方并要钱！奋力出击，保持活力。 ",
     "-Day 1- You must survive 10 days in this busy city. Find a good spot and beg for money! Fight on and stay alive."},
    {"objective.day2", "-第二天-不要饿死！找到食物来源，让自己吃饱。",
     "-Day 2- Don't starve! Find something to eat and fill your belly."},
    {"objective.day3", "-第三天-在城市里闲逛以获得基本生活费用。",
     "-Day 3- Roam the city to earn what you need to live on."},
    {"objective.day4", "-第4天-住在城市街道上收集硬币。", "-Day 4- Live on the city streets and gather what you can."},
    {"objective.day5", "-第5天-饿了？探索食物垃圾箱。", "-Day 5- Hungry? Search the bins for food."},
    {"objective.day6", "-第6天-呼吸直到你无家可归生活的最后一天。",
     "-Day 6- Keep breathing until the last day of your life on the streets."},
    {"objective.day7", "-第7天-狩猎和探索垃圾！尽一切努力活下去。",
     "-Day 7- Hunt and search the garbage! Do everything you can to stay alive."},
    {"objective.day8", "-第8天-为你的日常生存而努力工作。", "-Day 8- Work hard for your daily survival."},
    {"objective.day9", "-第9天-打开垃圾箱开始吃剩下的食物并记录你的健康状况。",
     "-Day 9- Open the bins, eat the leftovers and keep an eye on your health."},
    {"objective.day10", "-第10天-从城市垃圾中找出食物，你可能会得到一些有价值的东西。",
     "-Day 10- Find food in the city's garbage; you may find something valuable too."},
    {"hud.day", "第 {0} 天", "Day {0}"},
    {"hud.coins", "硬币", "Coins"},
    {"hud.items", "物品", "Items"},
    {"hud.beg", "乞讨", "Beg"},
    {"hud.rummage", "翻找", "Search"},
    {"hud.action", "动作", "Action"},
    {"hud.pause", "暂停", "Pause"},
    {"hud.objective_title", "今日目标", "Today's goal"},
    {"hud.already_looted", "You Have Already Equiped Items from this Garbage Container",
     "You have already taken the item from this garbage container"},
    {"pointer.metres", "{0}米", "{0} m"},
    {"pause.title", "暂停", "Paused"},
    {"pause.resume", "继续", "Resume"},
    {"tutorial.title", "怎么玩", "How to play"},
    {"tutorial.walk", "按住左下角的摇杆拖动，就能走路。", "Hold the stick at the lower left and drag it to walk."},
    {"tutorial.walk_left", "按住右下角的摇杆拖动，就能走路。", "Hold the stick at the lower right and drag it to walk."},
    {"tutorial.goal", "跟着箭头走，完成今天的目标。", "Follow the arrow to reach today's goal."},
    {"tutorial.goal_items", "去翻头顶有标记的垃圾箱，完成今天的目标。",
     "Open the marked bins to reach today's goal."},
    // Captions of the sounds that carry news, shown with the sound cues on.
    {"cue.scream", "（有人在尖叫）", "[Someone screams]"},
    {"cue.police", "（警笛：有人报了警）", "[Sirens: the police were called]"},
    {"cue.horn", "（汽车鸣笛）", "[A car honks]"},
    {"cue.coin", "（硬币叮当）", "[A coin clinks]"},
    {"cue.countdown", "（时间快到了！）", "[Time is nearly up!]"},
    {"police.called", "有人报警了！警察来了！", "Someone called the police! They are coming!"},
    {"map.button", "地图", "Map"},
    {"map.title", "城市地图", "City map"},
    {"map.view_park", "公园", "Park"},
    {"map.view_east", "东街", "East St"},
    {"map.view_above", "俯瞰", "Above"},

    // The timing game and the loot.
    {"slider.stop", "停！", "Stop!"},
    {"slider.hint", "箭头停在绿色的勾上就能找到东西", "Stop the arrow on the green tick to find things"},
    {"slider.hint_safe", "箭头停在蓝色的勾上就能找到东西", "Stop the arrow on the blue tick to find things"},
    {"slider.good", "好样的！", "Well done!"},
    {"slider.retry", "再试一次", "Try again"},
    {"loot.title", "垃圾箱", "Garbage bin"},
    {"loot.inventory", "物品栏", "Inventory"},
    {"loot.hint", "-单击问号以查找唯一项目。", "-Tap the question mark to find the one item."},
    {"loot.bread", "面包", "Bread"},
    {"loot.bread_hint", "一块有点硬的面包，还能吃。", "A slightly hard piece of bread, still good to eat."},
    {"loot.apple", "苹果", "Apple"},
    {"loot.apple_hint", "一个红苹果，只是碰伤了一点。", "A red apple, only a little bruised."},
    {"loot.water", "水瓶", "Bottle of water"},
    {"loot.water_hint", "半瓶干净的水。", "Half a bottle of clean water."},
    {"loot.shoe", "鞋子", "Shoe"},
    {"loot.shoe_hint", "一只还算结实的旧鞋。", "An old shoe, still fairly sturdy."},
    {"loot.coat", "外套", "Coat"},
    {"loot.coat_hint", "一件旧外套，晚上能挡风。", "An old coat that keeps the wind off at night."},
    {"loot.can", "罐头", "Tin can"},
    {"loot.can_hint", "一个没开过的罐头。", "An unopened tin."},
    {"loot.banana", "香蕉", "Banana"},
    {"loot.banana_hint", "一根熟透的香蕉。", "A very ripe banana."},
    {"loot.sandwich", "三明治", "Sandwich"},
    {"loot.sandwich_hint", "一个包好的三明治。", "A sandwich, still wrapped."},

    // After the day.
    {"results.win", "任务完成", "Mission complete"},
    {"results.lose", "任务失败", "Mission failed"},
    {"results.next", "下一天", "Next day"},
    // The preference store found damage; the file as it was is kept beside it.
    {"prefs.damaged", "存档有损坏，已备份原文件，损坏的部分按初始值读取",
     "The saved progress is damaged; the file was backed up and the damaged part reads as new"},
    // A won day the disk refused: the game keeps it and saves it at its next chance.
    {"results.save_failed", "这一天的进度没能保存，稍后会再试", "This day's progress could not be saved; the game will try again"},
    {"revive.title", "再来一次？", "One more try?"},
    {"revive.question", "时间到了！\n看一段视频，再多坚持一会儿？", "Time's up!\nWatch a video to hold on a little longer?"},
    {"revive.no", "不了", "No thanks"},
    {"results.total", "现金总额", "Total cash"},
    {"results.earned", "今天挣到 +{0}", "Earned today +{0}"},
    {"results.unlocked", "第 {0} 天已解锁", "Day {0} unlocked"},
    {"results.all_done", "十天全部完成！", "All ten days done!"},
    {"results.cause_timeout", "时间到了", "Time ran out"},
    {"results.cause_hunger", "饿晕了", "Fainted from hunger"},
    {"results.cause_thirst", "渴晕了", "Fainted from thirst"},
    {"results.cause_caught", "被警察抓住了", "Caught by the police"},
    {"results.progress_coins", "讨到的硬币 {0}/{1}", "Coins begged {0}/{1}"},
    {"results.progress_items", "找到的物品 {0}/{1}", "Items found {0}/{1}"},
    {"rate.question", "喜欢这个游戏吗？\n给我们评个分吧！", "Enjoying the game?\nGive us a rating!"},
    {"rate.yes", "去评分", "Rate it"},
    {"rate.no", "以后再说", "Later"},
};

}  // namespace

// The span views the constant table without copying it, so it stays valid for the whole run and
// may be kept by the caller.
std::span<const GameText> gameTexts() { return kTexts; }

// Looks a key up in the table itself, not in the catalog, so it works before installGameTexts()
// has run. The pointer leads into the constant table: the caller may keep it and must not free it.
const GameText* findGameText(std::string_view key) {
  // A plain scan in table order that compares the whole key, case included. "common.ok" gives the
  // line with "OK", while "common" or "Common.ok" matches nothing. If a key were written twice,
  // the first line would win here.
  for (const GameText& t : kTexts)
    if (key == t.key) return &t;
  // Null is the answer for an unknown key, and nothing is logged, so the caller has to test for it
  // and decide whether it is an error.
  return nullptr;
}

// Needs the world's text catalog to be in place already. The texts go in first, then the language
// source, then the language itself, so by the time a language is selected both sets of texts are
// there to be shown.
void installGameTexts(engine::World& world) {
  auto* catalog = world.system<engine::TextCatalog>();
  if (!catalog) {
    // Without a catalog nothing is installed: no texts, no language source and no change to the
    // stored preference. The game goes on, and the error line is the only sign of it.
    world.log().error("texts: the world has no text catalog (install the UI first)");
    return;
  }
  // Both languages are loaded whichever is selected, so a later switch needs only setLanguage()
  // and not another pass over the table. Each text is filed under its language and key:
  // "common.back" becomes "返回" here and "Back" in the next loop.
  for (const GameText& t : kTexts) catalog->add(kChinese, t.key, t.zh);
  for (const GameText& t : kTexts) catalog->add(kEnglish, t.key, t.en);
  // The lambda holds the world by reference, so it must not be called once that world is gone. It
  // reads the preference afresh at each call instead of keeping the value found at setup, and so
  // follows a later chooseLanguage().
  catalog->setLanguageSource([&world] { return storedLanguage(world); });
  // Registering the source above is not relied on to select anything; this call sets the starting
  // language explicitly.
  catalog->setLanguage(storedLanguage(world));
}

// Reads the preference and checks it, so callers can hand the result straight to the catalog. It
// returns a copy that does not depend on the preference store.
std::string storedLanguage(engine::World& world) {
  // kChinese is also the default, so a player who has never chosen a language gets Chinese without
  // an error line.
  const std::string stored = world.prefs().getString(prefkeys::kLanguage, kChinese);
  // The value must equal one of the two codes exactly. A language added to the table must be
  // accepted here and in chooseLanguage(), and needs its own loop in installGameTexts(); otherwise
  // its stored choice would fall back to Chinese.
  if (stored == kChinese || stored == kEnglish) return stored;
  // The bad value is reported but not overwritten, so every later call that still finds it logs
  // this line again until a valid language is chosen.
  world.log().error("texts: the stored language \"" + stored + "\" is not one of the game's; showing Chinese");
  return kChinese;
}

// Switches the language for now and for later reads of the preference. It applies the same
// two-language test as storedLanguage(), so what is written here is accepted when read back.
void chooseLanguage(engine::World& world, std::string_view language) {
  // An unknown code is refused before anything is written: the stored choice and the language on
  // screen both stay as they were, and the caller learns of it only through the log.
  if (language != kChinese && language != kEnglish) {
    world.log().error("texts: no language \"" + std::string(language) + "\" in the game");
    return;
  }
  // The preference is written before the catalog is told, so if the catalog consults its language
  // source during the switch, it reads the new choice and not the old one.
  world.prefs().setString(prefkeys::kLanguage, language);
  // A world without a catalog is no error here: the choice is already in the preferences, and
  // installGameTexts() picks it up if a catalog is set up afterwards.
  if (auto* catalog = world.system<engine::TextCatalog>()) catalog->setLanguage(language);
}

}  // namespace game
