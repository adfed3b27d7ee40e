#include "app/FromStartAutoplay.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/registry/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MainMenuScript.h"

namespace app {

namespace {

// Seconds between two presses of one button: a press lands on the next frame and its effects
// may take a few more.
constexpr double kPressGap = 0.6;
// A player reads the results (and answers the rating prompt) before going on.
constexpr double kResultsRead = 2.0;
constexpr double kPromptRead = 1.5;
// Room for the consent screen, the splash, the menus and the loading panels on top of the days.
constexpr double kFrontEndSeconds = 90.0;

bool shown(const engine::Ref<engine::GameObject>& ref) {
  const engine::GameObject* o = ref.get();
  return o != nullptr && o->activeInTree();
}

bool boundWith(const engine::Button& button, const std::set<std::string>& ops, int arg) {
  return engine::findBinding(button.onClick, [&](const engine::Binding& b) {
    if (ops.count(b.operation) == 0) return false;
    if (arg < 0) return true;
    const int* value = std::get_if<int>(&b.argument);
    return value != nullptr && *value == arg;
  });
}

}  // namespace

FromStartAutoplay::FromStartAutoplay(int days, PlayerHands* hands) : days_(days), hands_(hands) {
  budget_ = kFrontEndSeconds;
  for (int d = 1; d <= days_ && d <= game::LevelConstants::kDays; ++d)
    budget_ += game::LevelConstants::levelTime[static_cast<std::size_t>(d - 1)] + 30.0;
}

void FromStartAutoplay::fail(const std::string& why) {
  finished_ = true;
  exitCode_ = kExitFailed;
  message_ = "autoplay from start: " + why;
}

bool FromStartAutoplay::pressBound(engine::World& world, const std::set<std::string>& ops, int arg) {
  for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
    if (!button->enabled() || !button->interactable() || !boundWith(*button, ops, arg)) continue;
    engine::GameObject& object = button->gameObject();
    if (object.getComponent<engine::RectTransform>() == nullptr) continue;
    auto it = lastPress_.find(&object);
    if (it != lastPress_.end() && now_ - it->second < kPressGap) return false;
    lastPress_[&object] = now_;
    hands().tap(world, engine::screenRectOf(object).center());
    return true;
  }
  return false;
}

void FromStartAutoplay::beforeFrame(engine::World& world) {
  if (finished_) return;
  now_ = world.time().realTimeSinceStart();
  if (now_ > budget_) return fail("the run did not come back to the main menu within " +
                                  std::to_string(static_cast<int>(budget_)) + " seconds");
  if (game::GameManager::_Instence.get() != nullptr) return day(world);
  today_.reset();
  todayRegistry_ = nullptr;
  frontEnd(world);
}

void FromStartAutoplay::frontEnd(engine::World& world) {
  // The consent screen: agree and enter. A start-up scene that moves on by itself needs nothing.
  pressBound(world, {"onEnter"});
  auto* menu = world.findObjectOfType<game::MainMenuScript>();
  if (menu == nullptr) return;  // the splash, or a scene change under way
  if (played_ >= days_) {
    finished_ = true;
    engine::PreferenceStore& prefs = world.prefs();
    message_ = "from start: " + std::to_string(played_) + " days played, cash " +
               std::to_string(prefs.getInt(game::prefkeys::kCash)) + ", unlocked day " +
               std::to_string(prefs.getInt(game::prefkeys::kUnlockLevel));
    return;
  }
  auto* selection = world.findObjectOfType<game::LevelSelectionScript>();
  if (selection != nullptr && shown(selection->levelSelection_UI)) {
    // The day selection: the first day's card, then Start once it is the chosen day.
    if (selection->currentLevelNumber != 1) pressBound(world, {"PressedLeveButton_OnClick"}, 1);
    else pressBound(world, {"StartButton_OnClick"});
    return;
  }
  if (menu->exitBool) pressBound(world, {"PlayButton_OnClick"});
}

void FromStartAutoplay::day(engine::World& world) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  if (registry != todayRegistry_) {
    // A new gameplay scene: the day the results panel advanced to (or the one chosen).
    todayRegistry_ = registry;
    today_ = std::make_unique<Autoplay>(played_ + 1, hands_);
    today_->startsAt(now_);
    resultsSince_ = -1.0;
  }
  if (!today_->finished()) {
    today_->beforeFrame(world);
    if (!today_->finished()) return;
    if (today_->exitCode() != kExitOk) return fail("day " + std::to_string(played_ + 1) + ": " + today_->message());
    ++played_;
    world.log().info("autoplay from start: day " + std::to_string(played_) + " " + today_->message());
    resultsSince_ = now_;
  }
  results(world);
}

void FromStartAutoplay::results(engine::World& world) {
  // A player reads the panel a moment, and reads the rating prompt when it comes before
  // answering it ("later").
  game::GameManager* registry = game::GameManager::_Instence.get();
  if (registry == nullptr) return;
  if (shown(registry->rateUs_UI)) {
    if (promptSince_ < 0.0) promptSince_ = now_;
    if (now_ - promptSince_ >= kPromptRead) pressBound(world, {"RateUs_No"});
    return;
  }
  promptSince_ = -1.0;
  if (!shown(registry->gameOver_UI) || now_ - resultsSince_ < kResultsRead) return;
  if (played_ < days_) pressBound(world, {"NextButton_OnClick"});
  else pressBound(world, {"MainMenuButton_OnClick"});
}

}  // namespace app
