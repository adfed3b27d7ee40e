/*
 * Runs one day from waking up to its results. start() prepares the day given by
 * GameConstants::levelNo, and after the wake-up wait the objective dialog opens; its OK button
 * sets isGameStarted, which lets the countdown run. Pickups then raise the day's counter, and
 * reaching the goal hands over to GameOverScript after two seconds, while a death leads to the
 * failed panel after a delay of its own. Countdown reads the same GameConstants flags, so pausing
 * and resuming must change the flag and the time scale together.
 */
#include "game/day/GamePlayScript.h"

#include <chrono>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/BackKeyDialog.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameState.h"
#include "game/registry/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/StringFields.h"
#include "game/core/TimeScales.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "game/player/BaggingPoint.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/DayReport.h"
#include "game/results/GameOverScript.h"
#include "kit/controller/ThirdPersonController.h"

namespace game {

namespace {

bool inDayTable(int day) { return day >= 1 && day <= LevelConstants::kDays; }
// Only for days that passed inDayTable(): day 0 would turn into a huge unsigned index.
std::size_t slot(int day) { return static_cast<std::size_t>(day - 1); }

}  // namespace

void GamePlayScript::describe(engine::Describer& d) {
  d.field("wakeUp_Animation", wakeUp_Animation, engine::kRequired);
  d.field("LevelsObject", LevelsObject, engine::kRequired);
  d.field("LevelSpawnPoint", LevelSpawnPoint, engine::kRequired);
  d.field("currentLevel_No", currentLevel_No);
  d.field("objective_Text", objective_Text, engine::kRequired);
  d.field("day_Text", day_Text, engine::kRequired);
  d.field("objective_Dialog", objective_Dialog, engine::kRequired);
  d.field("currentObjective_Bar", currentObjective_Bar, engine::kRequired);
  d.field("itemToCollect_Text", itemToCollect_Text, engine::kRequired);
  d.field("totalItemsToCollect", totalItemsToCollect);
  d.field("currentCollected_Items", currentCollected_Items);
  d.field("pennisCollect_Text", pennisCollect_Text, engine::kRequired);
  d.field("totalPenniesToCollect", totalPenniesToCollect);
  d.field("currentCollected_Pennis", currentCollected_Pennis);
  d.field("_intelligentArrow", _intelligentArrow, engine::kRequired);
  d.field("arrowTarget", arrowTarget, engine::kRequired);
  d.field("totalCashInPocket", totalCashInPocket);
  d.field("policeStars", policeStars, engine::kRequired);
  d.field("activeStarts", activeStarts);
  d.field("pauseHint", pauseHint, engine::kRequired);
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

// An index outside the list gives an error line with the list's name and nullptr, so callers test
// the result before using it and the rest of the day's setup goes on.
template <class T>
T* GamePlayScript::dayEntry(const std::vector<engine::Ref<T>>& list, int index, const char* field) {
  // The load saw every entry set; a list may still be shorter than the days it serves.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)].get();
  world().log().error(std::string("GamePlayScript.") + field + ": no entry " + std::to_string(index));
  return nullptr;
}

void GamePlayScript::awake() {
  GameConstants::isGameStarted = false;
  // A day that timed out without a revive leaves the player marked dead; a new day starts alive,
  // or its needs would never drain.
  GameConstants::isPlayerDead = false;
}

// The clock routine starts before InitialValues(), so the time is shown even when the day is
// outside the table and the setup stops early.
void GamePlayScript::start() {
  appNotices_ = world().app().notices().connect([this](engine::AppNotice notice) { onAppNotice(notice); });
  startRoutine(SetandShowCurrentTime());
  InitialValues();
}

// The range check comes first because the steps below index the day table without checking again.
// When it fails, PlayerAwake() does not run either, so neither the pause button nor the objective
// dialog is brought up.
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
  objective_Text->setKey(LevelConstants::levelObjective[slot(day)]);
  day_Text->setKey("hud.day", {std::to_string(day)});
  const int cash = world().prefs().getInt(prefkeys::kCash);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.LevelSetting"))
    registry->cash_Text->setText("$" + std::to_string(cash));
  // From here on this is a running copy of the stored cash. PenniesCollected() adds to the copy
  // and shows it, without writing the preference.
  totalCashInPocket = cash;
}

// Even days ask for items, odd days for pennies, and only odd days get the arrow. Day 4 reads
// index 3 and needs 5 items; day 5 reads index 4 and needs 70 pennies. Reporting here gives the
// day report its goal before anything is collected.
void GamePlayScript::LevelObjective() {
  const int day = currentLevel_No;
  if (engine::GameObject* bar = dayEntry(currentObjective_Bar, day - 1, "currentObjective_Bar")) bar->setActive(true);
  if (day % 2 == 0) {
    totalItemsToCollect = LevelConstants::totalitemsToCollect[slot(day)];
    itemToCollect_Text->setText(std::to_string(currentCollected_Items) + "/" + std::to_string(totalItemsToCollect));
    reportProgress();
    return;
  }
  totalPenniesToCollect = LevelConstants::totalPenniesToCollect[slot(day)];
  pennisCollect_Text->setText(std::to_string(currentCollected_Pennis) + "/" + std::to_string(totalPenniesToCollect));
  reportProgress();
  // arrowTarget has entries for odd days only, so days 1, 3, 5, 7 and 9 map to 0 to 4: day 7 gives
  // (7 - 1) / 2 = 3.
  _intelligentArrow->targetDestination = engine::Ref<engine::Transform>(dayEntry(arrowTarget, (day - 1) / 2, "arrowTarget"));
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.LevelObjective"))
    registry->arrow_UI->setActive(true);
}

// Takes both position and rotation from the day's spawn point. Without a registry or an entry for
// the day, the player stays where the scene put him.
void GamePlayScript::SpawnPlayer() {
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.SpawnPlayer");
  if (!registry) return;
  engine::GameObject* spawn = dayEntry(LevelSpawnPoint, GameConstants::levelNo - 1, "LevelSpawnPoint");
  if (!spawn) return;
  engine::Transform& body = registry->_tpsPlayerContoller->transform();
  body.setPosition(spawn->transform().position());
  body.setEulerAngles(spawn->transform().eulerAngles());
}

// The controls are hidden for the wake-up and stay so until OkButton_OnClick() shows them again.
void GamePlayScript::PlayerAwake() {
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.PlayerAwake"))
    registry->player_UI->setActive(false);
  wakeUp_Animation->play();
  startRoutine(ChangeCameraDistance_ToWakeUp());
}

engine::Routine GamePlayScript::ChangeCameraDistance_ToWakeUp() {
  // A fixed wait, not tied to the end of the animation: a longer wake-up clip needs a longer wait
  // here, or the dialog opens over it.
  co_await engine::seconds(4.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.ChangeCameraDistance_ToWakeUp"))
    registry->pause_Button->setActive(true);
  objective_Dialog->setActive(true);
}

void GamePlayScript::OkButton_OnClick() {
  objective_Dialog->setActive(false);
  // Countdown::step() returns early until this is set, so reading the objective costs the player
  // no time.
  GameConstants::isGameStarted = true;
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.OkButton_OnClick"))
    registry->player_UI->setActive(true);
}

// Reopens the dialog at normal speed, whatever the time scale was; OkButton_OnClick() closes it
// and brings the controls back. A day outside the table keeps the text already shown.
void GamePlayScript::Objective_Button_OnClick() {
  setTimeScale(1.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.Objective_Button_OnClick"))
    registry->player_UI->setActive(false);
  objective_Dialog->setActive(true);
  if (!inDayTable(currentLevel_No)) return;
  objective_Text->setKey(LevelConstants::levelObjective[slot(currentLevel_No)]);
}

void GamePlayScript::ItemCollected() {
  currentCollected_Items += 1;
  itemToCollect_Text->setText(std::to_string(currentCollected_Items) + "/" + std::to_string(totalItemsToCollect));
  reportProgress();
  // Equality, not "at least", starts the completion once: on day 2 the fourth item starts it, and
  // a fifth picked up during the two-second wait does not start it again.
  if (currentCollected_Items == totalItemsToCollect) startRoutine(CallLevelCompleteDelay());
}

// Each call is worth 10, so day 1's goal of 50 takes five calls. The same 10 goes to the day's
// counter and to the cash shown.
void GamePlayScript::PenniesCollected() {
  currentCollected_Pennis += 10;
  pennisCollect_Text->setText(std::to_string(currentCollected_Pennis) + "/" + std::to_string(totalPenniesToCollect));
  reportProgress();
  totalCashInPocket += 10;
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.PenniesCollected");
  if (registry) registry->cash_Text->setText("$" + std::to_string(totalCashInPocket));
  if (currentCollected_Pennis < totalPenniesToCollect) return;
  // Set now rather than with the results: it stops the countdown during the two-second wait, and
  // ShowFailedAfterDeath() gives up when it finds it set, so a day already won cannot turn into a
  // failed one.
  GameConstants::isGameOver = true;
  if (registry) {
    // The spot he sits on is known once he sat down; coins come to nobody standing.
    if (BaggingPoint* spot = registry->_tpsPlayerContoller->_beggingPoint.get()) {
      spot->cloth->setActive(false);
      spot->civilianTrigger->setActive(false);
    }
    registry->_vTPSAnimator->setBool("SitOn", false);
  }
  startRoutine(CallLevelCompleteDelay());
}

// Called on every change of the counter, so the report is up to date however the day ends. The
// first argument tells the two kinds of day apart: true for pennies, false for items.
void GamePlayScript::reportProgress() {
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.reportProgress");
  if (!registry) return;
  DayReport& report = *registry->_gameOverScript->dayReport;
  if (currentLevel_No % 2 == 0) report.setProgress(false, currentCollected_Items, totalItemsToCollect);
  else report.setProgress(true, currentCollected_Pennis, totalPenniesToCollect);
}

engine::Routine GamePlayScript::CallLevelCompleteDelay() {
  co_await engine::seconds(2.0f);
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.CallLevelCompleteDelay"))
    registry->_gameOverScript->LevelComplete();
}

std::string GamePlayScript::formatClock(const std::tm& local) {
  // The text takes eight characters and a terminator, as in "09:05:03", so 16 bytes leave room.
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// Shows the device's local time of day, which has nothing to do with the day's time limit.
engine::Routine GamePlayScript::SetandShowCurrentTime() {
  // Once a second for as long as the routine runs; one routine that goes round rather than a new
  // one each second, which would allocate its frame every time.
  for (;;) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.SetandShowCurrentTime"))
      registry->time_Text->setText(formatClock(local));
    co_await engine::seconds(1.0f);
  }
}

void GamePlayScript::setTimeScale(float scale) { world().time().setTimeScale(scale); }

void GamePlayScript::sendNative(const char* placement) { ClientIdeSystem::Control(world(), ClientIde::Native, placement); }

// The placement is sent here and not in openPauseDialog(), so a pause caused by the app going to
// the background sends nothing.
void GamePlayScript::PauseButton_OnClick() {
  sendNative("101");
  openPauseDialog();
}

// Pausing has two halves: isGamePause stops the countdown completely, while the time scale only
// slows the rest, so that 1 second of game time takes 1000 real ones. ResumeButton_OnClick()
// undoes both.
void GamePlayScript::openPauseDialog() {
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.PauseButton_OnClick"))
    registry->pauseDialog_UI->setActive(true);
  setTimeScale(kPauseTimeScale);
  GameConstants::isGamePause = true;
  pauseHint->setActive(false);
}

void GamePlayScript::ResumeButton_OnClick() {
  sendNative("108");
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.ResumeButton_OnClick"))
    registry->pauseDialog_UI->setActive(false);
  // Both lines are needed: with the old scale the game would crawl on, and with the flag still set
  // the countdown would stand still.
  setTimeScale(1.0f);
  GameConstants::isGamePause = false;
}

// The scene name has to be written before the panel is activated, because the panel loads whatever
// name it holds. The name goes in through setStringField() since the field is reached by its
// described name. The loading script must be set even when the panel is not.
void GamePlayScript::showLoadingPanel(GameManager& registry, const char* scene) {
  setStringField(*registry._loadingScript, "SceneName", scene, world().log());
  if (engine::GameObject* panel = registry.loading_UI.get()) {
    panel->setActive(true);  // the panel loads the scene it was given
  } else if (auto* scenes = world().system<engine::SceneManager>()) {
    scenes->loadSceneAsync(scene);  // a scene without a loading panel still leaves the day
  } else {
    world().log().error(std::string("GamePlayScript: no loading panel and no scene manager to load ") + scene);
  }
}

void GamePlayScript::RestartButton_OnClick() {
  GameConstants::ResetAllStatic2();
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.RestartButton_OnClick");
  if (registry) registry->player_UI->setActive(false);
  // Coming from the pause dialog, the scale is still 0.001; it is put back before the loading
  // panel opens. This happens without a registry too, although no scene is loaded then.
  setTimeScale(1.0f);
  if (registry) {
    showLoadingPanel(*registry, "GamePlay");
  }
  sendNative("108");
}

// Follows the same path as a restart, with a different reset, a save of the preferences and
// another placement. The scale goes back to 1 before the loading panel opens here as well.
void GamePlayScript::MainMenuButton_OnClick() {
  GameConstants::ResetAllStatic();
  world().prefs().save();  // leaving to the menu: what the player has is on disk
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.MainMenuButton_OnClick");
  if (registry) registry->player_UI->setActive(false);
  sendNative("106");
  setTimeScale(1.0f);
  if (registry) {
    showLoadingPanel(*registry, "MainMenu");
  }
}

void GamePlayScript::Yes_ExitButton_OnClick() {
  // Saved before quitting is requested, so what was set during the day does not depend on how the
  // app shuts down.
  world().prefs().save();
  world().app().quit();
}

// activeStarts is both the number of stars lit and the index of the next one: with 2 lit, index 2
// lights the third star and the count becomes 3. Once all are lit, further calls do nothing.
void GamePlayScript::ActicePoliceStars() {
  if (activeStarts < 0 || static_cast<std::size_t>(activeStarts) >= policeStars.size()) return;
  policeStars[static_cast<std::size_t>(activeStarts)]->setActive(true);
  activeStarts += 1;
}

void GamePlayScript::ResetPoliceStars() {
  for (const auto& star : policeStars) star->setActive(false);
  // Hidden stars with the count kept would light the star after the last one next time.
  activeStarts = 0;
}

// Records the cause at once but leaves the failed panel to ShowFailedAfterDeath(), which waits
// deathToResultsDelay seconds first.
void GamePlayScript::OnPlayer_Death_Change() {
  GameConstants::isGamePause = false;
  // A dead character takes no input, so the controls go; the failed panel follows.
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.OnPlayer_Death_Change")) {
    registry->player_UI->setActive(false);
    // Hunger and thirst tell their own cause as they empty; nothing but the police hits him.
    const kit::ThirdPersonController* body = registry->_tpsPlayerContoller->_thirdPersonController.get();
    // The controller may be unset; then no cause is recorded here and the failed panel still
    // follows.
    if (body && body->fatalBlow() == kit::ThirdPersonController::Blow::Hit)
      registry->_gameOverScript->dayReport->recordFailCause(FailCause::Caught);
  }
  startRoutine(ShowFailedAfterDeath());
}

engine::Routine GamePlayScript::ShowFailedAfterDeath() {
  co_await engine::seconds(deathToResultsDelay);
  // A day already decided (won in its last seconds, or lost through the revive dialog) keeps
  // its panel.
  if (GameConstants::isGameOver) co_return;
  GameManager* registry = GameManager::instance(world(), "GamePlayScript.ShowFailedAfterDeath");
  if (!registry) co_return;
  // Either dialog may have been opened during the wait. Both are closed, and the flag and time
  // scale restored, before LevelFailed() runs, so the results do not come up under a dialog or in
  // slowed time.
  registry->reviveDialog_UI->setActive(false);
  registry->pauseDialog_UI->setActive(false);
  GameConstants::isGamePause = false;
  setTimeScale(1.0f);
  registry->_gameOverScript->LevelFailed();
}

// The back key does one thing per press, in this order: it goes to a dialog that handles it, else
// closes an open pause dialog, else pauses a running day. Resuming and pausing go through the
// button handlers, so their placements are sent too.
void GamePlayScript::update() {
  if (!world().input().getKeyDown(engine::Key::Escape)) return;
  // A dialog of its own first (the loot screen leaves as its back button does).
  if (BackKeyDialog::pressTopmost(world())) return;
  GameManager* registry = GameManager::_Instence.get();
  if (!registry) return;
  if (registry->pauseDialog_UI->activeInTree()) {
    ResumeButton_OnClick();
    return;
  }
  if (GameConstants::isGameStarted && !GameConstants::isGameOver && pauseButtonReachable()) PauseButton_OnClick();
}

// Only the move to the background is acted on. Coming back changes nothing, so the day stays
// paused until the player resumes it.
void GamePlayScript::onAppNotice(engine::AppNotice notice) {
  if (notice != engine::AppNotice::Background || !pausesForBackground()) return;
  openPauseDialog();
  world().log().info("background: the day is paused");
}

// True only when the day is really running and nothing else holds it; otherwise the pause dialog
// would open over or under another screen. A missing message receiver or revive dialog does not
// prevent the pause, but a missing registry does, as the pause dialog is reached through it.
bool GamePlayScript::pausesForBackground() {
  if (!GameConstants::isGameStarted || GameConstants::isGameOver || GameConstants::isGamePause) return false;
  if (GameConstants::isPlayerDead) return false;  // the time-out's revive offer, or its video, is up
  // The first day's tutorial holds the countdown and the needs itself; a pause dialog would open
  // under it, its resume out of reach.
  if (GameConstants::isTutorialOpen) return false;
  const ClientIdeMessage* receiver = GameState::of(world()).receiver.get();
  if (receiver && receiver->videoPending()) return false;
  GameManager* registry = GameManager::_Instence.get();
  if (!registry) return false;
  // The offer made when the needs run low slows the day itself.
  return !(registry->reviveDialog_UI && registry->reviveDialog_UI->activeInTree());
}

// Keeps the back key from pausing when a tap could not: the button must be active and be what the
// UI finds at its own centre. Without a UI system, being active is enough.
bool GamePlayScript::pauseButtonReachable() {
  GameManager* registry = GameManager::_Instence.get();
  if (!registry) return false;
  engine::GameObject& button = *registry->pause_Button;
  if (!button.activeInTree()) return false;
  auto* ui = world().system<engine::UiSystem>();
  if (!ui) return true;
  const engine::Rect area = engine::screenRectOf(button);
  engine::Selectable* reached = ui->selectableAt(area.center());
  // Compared by object, so a Selectable on a child of the button would count as covering it.
  return reached != nullptr && &reached->gameObject() == &button;
}

void GamePlayScript::FinishTotorial() {
  if (GameManager* registry = GameManager::instance(world(), "GamePlayScript.FinishTotorial"))
    registry->player_UI->setActive(true);
  // Sets the value without saving; within this class, the preferences are saved on leaving for the
  // menu or quitting.
  world().prefs().setInt(prefkeys::kPlayerFirstTime, 1);
}

}  // namespace game
