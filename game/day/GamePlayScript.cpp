#include "game/day/GamePlayScript.h"

#include <chrono>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SceneRefs.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "game/player/BaggingPoint.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/GameOverScript.h"

namespace game {

namespace {

bool inDayTable(int day) { return day >= 1 && day <= LevelConstants::kDays; }
std::size_t slot(int day) { return static_cast<std::size_t>(day - 1); }

}  // namespace

void GamePlayScript::describe(engine::Describer& d) {
  d.field("wakeUp_Animation", wakeUp_Animation);
  d.field("LevelsObject", LevelsObject);
  d.field("LevelSpawnPoint", LevelSpawnPoint);
  d.field("currentLevel_No", currentLevel_No);
  d.field("objective_Text", objective_Text);
  d.field("day_Text", day_Text);
  d.field("objective_Dialog", objective_Dialog);
  d.field("currentObjective_Bar", currentObjective_Bar);
  d.field("itemToCollect_Text", itemToCollect_Text);
  d.field("totalItemsToCollect", totalItemsToCollect);
  d.field("currentCollected_Items", currentCollected_Items);
  d.field("pennisCollect_Text", pennisCollect_Text);
  d.field("totalPenniesToCollect", totalPenniesToCollect);
  d.field("currentCollected_Pennis", currentCollected_Pennis);
  d.field("_intelligentArrow", _intelligentArrow);
  d.field("arrowTarget", arrowTarget);
  d.field("totalCashInPocket", totalCashInPocket);
  d.field("policeStars", policeStars);
  d.field("activeStarts", activeStarts);
  d.field("pauseHint", pauseHint);
  d.field("deathToResultsDelay", deathToResultsDelay);
  d.op("OkButton_OnClick", &GamePlayScript::OkButton_OnClick);
  d.op("Objective_Button_OnClick", &GamePlayScript::Objective_Button_OnClick);
  d.op("ItemCollected", &GamePlayScript::ItemCollected);
  d.op("PenniesCollected", &GamePlayScript::PenniesCollected);
  d.op("PauseButton_OnClick", &GamePlayScript::PauseButton_OnClick);
  d.op("ResumeButton_OnClick", &GamePlayScript::ResumeButton_OnClick);
  d.op("RestartButton_OnClick", &GamePlayScript::RestartButton_OnClick);
  d.op("MainMenuButton_OnClick", &GamePlayScript::MainMenuButton_OnClick);
  d.op("Yes_ExitButton_OnClick", &GamePlayScript::Yes_ExitButton_OnClick);
  d.op("ActicePoliceStars", &GamePlayScript::ActicePoliceStars);
  d.op("ResetPoliceStars", &GamePlayScript::ResetPoliceStars);
  d.op("OnPlayer_Death_Change", &GamePlayScript::OnPlayer_Death_Change);
  d.op("FinishTotorial", &GamePlayScript::FinishTotorial);
}

template <class T>
T* GamePlayScript::dayEntry(const std::vector<engine::Ref<T>>& list, int index, const char* field) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    if (T* entry = list[static_cast<std::size_t>(index)].get()) return entry;
  world().log().error(std::string("GamePlayScript.") + field + ": no entry " + std::to_string(index));
  return nullptr;
}

void GamePlayScript::awake() {
  GameConstants::isGameStarted = false;
  // A day that timed out without a revive leaves the player marked dead; a new day starts alive,
  // or its needs would never drain.
  GameConstants::isPlayerDead = false;
}

void GamePlayScript::start() {
  startRoutine(SetandShowCurrentTime());
  InitialValues();
}

void GamePlayScript::InitialValues() {
  currentLevel_No = GameConstants::levelNo;
  if (!inDayTable(currentLevel_No)) {
    world().log().error("GamePlayScript: day " + std::to_string(currentLevel_No) + " is not in the day table");
    return;
  }
  LevelSetting();
  LevelObjective();
  SpawnPlayer();
  PlayerAwake();
}

void GamePlayScript::LevelSetting() {
  const int day = currentLevel_No;
  if (engine::GameObject* content = dayEntry(LevelsObject, day - 1, "LevelsObject")) content->setActive(true);
  engine::Log& log = world().log();
  if (auto* label = need(objective_Text, log, "GamePlayScript.objective_Text"))
    label->setText(LevelConstants::levelObjective[slot(day)]);
  if (auto* label = need(day_Text, log, "GamePlayScript.day_Text"))
    label->setText("第 " + std::to_string(day) + " 天");
  const int cash = world().prefs().getInt(prefkeys::kCash);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.LevelSetting"))
    if (auto* label = need(registry->cash_Text, log, "GameManager.cash_Text")) label->setText("$" + std::to_string(cash));
  totalCashInPocket = cash;
}

void GamePlayScript::LevelObjective() {
  const int day = currentLevel_No;
  engine::Log& log = world().log();
  if (engine::GameObject* bar = dayEntry(currentObjective_Bar, day - 1, "currentObjective_Bar")) bar->setActive(true);
  if (day % 2 == 0) {
    totalItemsToCollect = LevelConstants::totalitemsToCollect[slot(day)];
    if (auto* label = need(itemToCollect_Text, log, "GamePlayScript.itemToCollect_Text"))
      label->setText(std::to_string(currentCollected_Items) + "/" + std::to_string(totalItemsToCollect));
    return;
  }
  totalPenniesToCollect = LevelConstants::totalPenniesToCollect[slot(day)];
  if (auto* label = need(pennisCollect_Text, log, "GamePlayScript.pennisCollect_Text"))
    label->setText(std::to_string(currentCollected_Pennis) + "/" + std::to_string(totalPenniesToCollect));
  if (auto* pointer = need(_intelligentArrow, log, "GamePlayScript._intelligentArrow"))
    pointer->targetDestination = engine::Ref<engine::Transform>(dayEntry(arrowTarget, (day - 1) / 2, "arrowTarget"));
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.LevelObjective"))
    setShown(registry->arrow_UI, true, log, "GameManager.arrow_UI");
}

void GamePlayScript::SpawnPlayer() {
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.SpawnPlayer");
  if (!registry) return;
  auto* player = need(registry->_tpsPlayerContoller, world().log(), "GameManager._tpsPlayerContoller");
  engine::GameObject* spawn = dayEntry(LevelSpawnPoint, GameConstants::levelNo - 1, "LevelSpawnPoint");
  if (!player || !spawn) return;
  player->transform().setPosition(spawn->transform().position());
  player->transform().setEulerAngles(spawn->transform().eulerAngles());
}

void GamePlayScript::PlayerAwake() {
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.PlayerAwake"))
    setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  if (auto* animation = need(wakeUp_Animation, world().log(), "GamePlayScript.wakeUp_Animation")) animation->play();
  startRoutine(ChangeCameraDistance_ToWakeUp());
}

engine::Routine GamePlayScript::ChangeCameraDistance_ToWakeUp() {
  co_await engine::seconds(4.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.ChangeCameraDistance_ToWakeUp"))
    setShown(registry->pause_Button, true, world().log(), "GameManager.pause_Button");
  setShown(objective_Dialog, true, world().log(), "GamePlayScript.objective_Dialog");
}

void GamePlayScript::OkButton_OnClick() {
  setShown(objective_Dialog, false, world().log(), "GamePlayScript.objective_Dialog");
  GameConstants::isGameStarted = true;
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.OkButton_OnClick"))
    setShown(registry->player_UI, true, world().log(), "GameManager.player_UI");
}

void GamePlayScript::Objective_Button_OnClick() {
  setTimeScale(1.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.Objective_Button_OnClick"))
    setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  setShown(objective_Dialog, true, world().log(), "GamePlayScript.objective_Dialog");
  if (!inDayTable(currentLevel_No)) return;
  if (auto* label = need(objective_Text, world().log(), "GamePlayScript.objective_Text"))
    label->setText(LevelConstants::levelObjective[slot(currentLevel_No)]);
}

void GamePlayScript::ItemCollected() {
  currentCollected_Items += 1;
  if (auto* label = need(itemToCollect_Text, world().log(), "GamePlayScript.itemToCollect_Text"))
    label->setText(std::to_string(currentCollected_Items) + "/" + std::to_string(totalItemsToCollect));
  if (currentCollected_Items == totalItemsToCollect) startRoutine(CallLevelCompleteDelay());
}

void GamePlayScript::PenniesCollected() {
  engine::Log& log = world().log();
  currentCollected_Pennis += 10;
  if (auto* label = need(pennisCollect_Text, log, "GamePlayScript.pennisCollect_Text"))
    label->setText(std::to_string(currentCollected_Pennis) + "/" + std::to_string(totalPenniesToCollect));
  totalCashInPocket += 10;
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.PenniesCollected");
  if (registry)
    if (auto* label = need(registry->cash_Text, log, "GameManager.cash_Text"))
      label->setText("$" + std::to_string(totalCashInPocket));
  if (currentCollected_Pennis < totalPenniesToCollect) return;
  GameConstants::isGameOver = true;
  if (registry) {
    if (auto* player = need(registry->_tpsPlayerContoller, log, "GameManager._tpsPlayerContoller"))
      if (auto* spot = need(player->_beggingPoint, log, "TpsPlayerController._beggingPoint")) {
        setShown(spot->cloth, false, log, "BaggingPoint.cloth");
        setShown(spot->civilianTrigger, false, log, "BaggingPoint.civilianTrigger");
      }
    if (auto* animator = need(registry->_vTPSAnimator, log, "GameManager._vTPSAnimator"))
      animator->setBool("SitOn", false);
  }
  startRoutine(CallLevelCompleteDelay());
}

engine::Routine GamePlayScript::CallLevelCompleteDelay() {
  co_await engine::seconds(2.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.CallLevelCompleteDelay"))
    if (auto* results = need(registry->_gameOverScript, world().log(), "GameManager._gameOverScript"))
      results->LevelComplete();
}

std::string GamePlayScript::formatClock(const std::tm& local) {
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

engine::Routine GamePlayScript::SetandShowCurrentTime() {
  // Once a second for as long as the routine runs; one routine that goes round rather than a new
  // one each second, which would allocate its frame every time.
  for (;;) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.SetandShowCurrentTime"))
      if (auto* label = need(registry->time_Text, world().log(), "GameManager.time_Text"))
        label->setText(formatClock(local));
    co_await engine::seconds(1.0f);
  }
}

void GamePlayScript::setTimeScale(float scale) { world().time().setTimeScale(scale); }

void GamePlayScript::sendNative(const char* placement) { ClientIdeSystem::Control(world(), ClientIde::Native, placement); }

void GamePlayScript::PauseButton_OnClick() {
  sendNative("101");
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.PauseButton_OnClick"))
    setShown(registry->pauseDialog_UI, true, world().log(), "GameManager.pauseDialog_UI");
  setTimeScale(0.001f);
  GameConstants::isGamePause = true;
  setShown(pauseHint, false, world().log(), "GamePlayScript.pauseHint");
}

void GamePlayScript::ResumeButton_OnClick() {
  sendNative("108");
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.ResumeButton_OnClick"))
    setShown(registry->pauseDialog_UI, false, world().log(), "GameManager.pauseDialog_UI");
  setTimeScale(1.0f);
  GameConstants::isGamePause = false;
}

void GamePlayScript::RestartButton_OnClick() {
  GameConstants::ResetAllStatic2();
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.RestartButton_OnClick");
  if (registry) setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  setTimeScale(1.0f);
  if (registry) {
    if (auto* loading = need(registry->_loadingScript, world().log(), "GameManager._loadingScript"))
      setStringField(*loading, "SceneName", "GamePlay", world().log());
    setShown(registry->loading_UI, true, world().log(), "GameManager.loading_UI");
  }
  sendNative("108");
}

void GamePlayScript::MainMenuButton_OnClick() {
  GameConstants::ResetAllStatic();
  world().prefs().save();  // leaving to the menu: what the player has is on disk
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.MainMenuButton_OnClick");
  if (registry) setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  sendNative("106");
  setTimeScale(1.0f);
  if (registry) {
    if (auto* loading = need(registry->_loadingScript, world().log(), "GameManager._loadingScript"))
      setStringField(*loading, "SceneName", "MainMenu", world().log());
    setShown(registry->loading_UI, true, world().log(), "GameManager.loading_UI");
  }
}

void GamePlayScript::Yes_ExitButton_OnClick() {
  world().prefs().save();
  world().app().quit();
}

void GamePlayScript::ActicePoliceStars() {
  if (activeStarts < 0 || static_cast<std::size_t>(activeStarts) >= policeStars.size()) return;
  setShown(policeStars[static_cast<std::size_t>(activeStarts)], true, world().log(), "GamePlayScript.policeStars");
  activeStarts += 1;
}

void GamePlayScript::ResetPoliceStars() {
  for (const auto& star : policeStars) setShown(star, false, world().log(), "GamePlayScript.policeStars");
  // Hidden stars with the count kept would light the star after the last one next time.
  activeStarts = 0;
}

void GamePlayScript::OnPlayer_Death_Change() {
  GameConstants::isGamePause = false;
  // A dead character takes no input, so the controls go; the failed panel follows.
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.OnPlayer_Death_Change"))
    setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  startRoutine(ShowFailedAfterDeath());
}

engine::Routine GamePlayScript::ShowFailedAfterDeath() {
  co_await engine::seconds(deathToResultsDelay);
  // A day already decided (won in its last seconds, or lost through the revive dialog) keeps
  // its panel.
  if (GameConstants::isGameOver) co_return;
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.ShowFailedAfterDeath");
  if (!registry) co_return;
  engine::Log& log = world().log();
  setShown(registry->reviveDialog_UI, false, log, "GameManager.reviveDialog_UI");
  setShown(registry->pauseDialog_UI, false, log, "GameManager.pauseDialog_UI");
  GameConstants::isGamePause = false;
  setTimeScale(1.0f);
  if (auto* results = need(registry->_gameOverScript, log, "GameManager._gameOverScript")) results->LevelFailed();
}

void GamePlayScript::update() {
  if (!world().input().getKeyDown(engine::Key::Escape)) return;
  GameManager* registry = GameManager::_Instence.get();
  if (!registry) return;
  const engine::GameObject* dialog = registry->pauseDialog_UI.get();
  if (dialog && dialog->activeInTree()) {
    ResumeButton_OnClick();
    return;
  }
  if (GameConstants::isGameStarted && !GameConstants::isGameOver && pauseButtonReachable()) PauseButton_OnClick();
}

bool GamePlayScript::pauseButtonReachable() {
  GameManager* registry = GameManager::_Instence.get();
  engine::GameObject* button = registry ? registry->pause_Button.get() : nullptr;
  if (!button || !button->activeInTree()) return false;
  auto* ui = world().system<engine::UiSystem>();
  if (!ui) return true;
  const engine::Rect area = engine::screenRectOf(*button);
  engine::Selectable* reached = ui->selectableAt(area.center());
  return reached != nullptr && &reached->gameObject() == button;
}

void GamePlayScript::FinishTotorial() {
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.FinishTotorial"))
    setShown(registry->player_UI, true, world().log(), "GameManager.player_UI");
  world().prefs().setInt(prefkeys::kPlayerFirstTime, 1);
}

}  // namespace game
