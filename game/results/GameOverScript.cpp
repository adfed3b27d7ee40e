#include "game/results/GameOverScript.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SceneRefs.h"
#include "game/core/SoundMangerScript.h"
#include "game/player/BaggingPoint.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/GameUtilities.h"

namespace game {

void GameOverScript::describe(engine::Describer& d) {
  d.field("gameOverTitle_text", gameOverTitle_text);
  d.field("go_TotalCash_Text", go_TotalCash_Text);
  d.op("LevelComplete", &GameOverScript::LevelComplete);
  d.op("LevelFailed", &GameOverScript::LevelFailed);
  d.op("ChangeTitle", &GameOverScript::ChangeTitle);
  d.op("FailChecker", &GameOverScript::FailChecker);
  d.op("NextButton_OnClick", &GameOverScript::NextButton_OnClick);
  d.op("RestartButton_OnClick", &GameOverScript::RestartButton_OnClick);
  d.op("MainMenuButton_OnClick", &GameOverScript::MainMenuButton_OnClick);
  d.op("RV_Yes", &GameOverScript::RV_Yes);
  d.op("RV_No", &GameOverScript::RV_No);
  d.op("GetEnergy", &GameOverScript::GetEnergy);
  d.op("RateUs_Yes", &GameOverScript::RateUs_Yes);
  d.op("RateUs_No", &GameOverScript::RateUs_No);
}

void GameOverScript::hideDayControls() {
  GameManager* registry = GameManager::instance(world(), "GameOverScript");
  if (!registry) return;
  engine::Log& log = world().log();
  setShown(registry->controllerAction_Button, false, log, "GameManager.controllerAction_Button");
  setShown(registry->pause_Button, false, log, "GameManager.pause_Button");
  setShown(registry->garabageCollector_UI, false, log, "GameManager.garabageCollector_UI");
}

void GameOverScript::LevelComplete() {
  engine::Log& log = world().log();
  GameConstants::levelComplete = true;
  GameConstants::isGameOver = true;
  GameManager* registry = GameManager::instance(world(), "GameOverScript.LevelComplete");
  if (registry) {
    setShown(registry->player_UI, false, log, "GameManager.player_UI");
    setShown(registry->gameOver_UI, true, log, "GameManager.gameOver_UI");
  }
  hideDayControls();

  const int day = GameConstants::levelNo;
  if (day < 1 || day > LevelConstants::kDays) {
    log.error("GameOverScript.LevelComplete: day " + std::to_string(day) + " is not in the day table");
    return;
  }
  // The pay and the unlocked day are one result: stored together, and on disk before the panel
  // shows it, so a kill in between can neither pay a day twice nor lose its unlock.
  engine::PreferenceStore& prefs = world().prefs();
  const int total = prefs.getInt(prefkeys::kCash) + LevelConstants::totalPenniesToCollect[static_cast<std::size_t>(day - 1)];
  const int next = GameConstants::levelNo + 1;
  prefs.change([&] {
    prefs.setInt(prefkeys::kCash, total);
    if (next > prefs.getInt(prefkeys::kUnlockLevel)) prefs.setInt(prefkeys::kUnlockLevel, next);
  });
  prefs.save();
  if (auto* label = need(go_TotalCash_Text, log, "GameOverScript.go_TotalCash_Text")) label->setText(std::to_string(total));

  GameConstants::levelNo = next;
  if (GameConstants::levelNo >= 11 && registry) setShown(registry->GO_Next_Button, false, log, "GameManager.GO_Next_Button");
  ChangeTitle();
  ClientIdeSystem::Control(world(), ClientIde::Native, "103");
  if (registry)
    if (auto* sound = need(registry->_soundManager, log, "GameManager._soundManager")) sound->PlayAudioClip("levelComplete");
}

void GameOverScript::LevelFailed() {
  engine::Log& log = world().log();
  GameConstants::levelFailed = true;
  GameConstants::isGameOver = true;
  if (auto* label = need(go_TotalCash_Text, log, "GameOverScript.go_TotalCash_Text"))
    label->setText(std::to_string(world().prefs().getInt(prefkeys::kCash)));
  GameManager* registry = GameManager::instance(world(), "GameOverScript.LevelFailed");
  if (registry) {
    setShown(registry->GO_Next_Button, false, log, "GameManager.GO_Next_Button");
    setShown(registry->player_UI, false, log, "GameManager.player_UI");
    setShown(registry->gameOver_UI, true, log, "GameManager.gameOver_UI");
  }
  hideDayControls();
  ChangeTitle();
  ClientIdeSystem::Control(world(), ClientIde::Native, "104");
  if (!registry) return;
  if (auto* sound = need(registry->_soundManager, log, "GameManager._soundManager")) sound->PlayAudioClip("levelFailed");
  if (auto* player = need(registry->_tpsPlayerContoller, log, "GameManager._tpsPlayerContoller"))
    if (BaggingPoint* spot = player->_beggingPoint.get()) {
      setShown(spot->cloth, false, log, "BaggingPoint.cloth");
      setShown(spot->civilianTrigger, false, log, "BaggingPoint.civilianTrigger");
    }
  setShown(registry->arrow_UI, false, log, "GameManager.arrow_UI");
}

void GameOverScript::ChangeTitle() {
  const char* title = nullptr;
  if (GameConstants::levelComplete) title = "任务完成";
  else if (GameConstants::levelFailed) title = "任务失败";
  if (!title) return;
  if (auto* label = need(gameOverTitle_text, world().log(), "GameOverScript.gameOverTitle_text")) label->setText(title);
}

void GameOverScript::FailChecker() {
  GameConstants::isPlayerDead = true;
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.FailChecker")) {
    setShown(registry->reviveDialog_UI, true, world().log(), "GameManager.reviveDialog_UI");
    setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  }
}

void GameOverScript::flipLoadingPanel() {
  // The loading panel is optional in a results scene.
  if (GameManager* registry = GameManager::_Instence.get())
    if (engine::GameObject* panel = registry->loading_UI.get()) panel->setActive(!panel->activeLocally());
}

void GameOverScript::NextButton_OnClick() {
  GameConstants::ResetAllStatic2();
  flipLoadingPanel();
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.NextButton_OnClick"))
    setShown(registry->gameOver_UI, false, world().log(), "GameManager.gameOver_UI");
  startRoutine(NextDelay(2.0f));
}

void GameOverScript::RestartButton_OnClick() {
  if (GameConstants::levelComplete) GameConstants::levelNo -= 1;
  GameConstants::ResetAllStatic2();
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RestartButton_OnClick"))
    setShown(registry->gameOver_UI, false, world().log(), "GameManager.gameOver_UI");
  flipLoadingPanel();
  startRoutine(RestartDelay(2.0f));
}

void GameOverScript::MainMenuButton_OnClick() {
  GameConstants::ResetAllStatic();
  world().prefs().save();  // leaving to the menu: what the player has is on disk
  flipLoadingPanel();
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.MainMenuButton_OnClick"))
    setShown(registry->gameOver_UI, false, world().log(), "GameManager.gameOver_UI");
  ClientIdeSystem::Control(world(), ClientIde::Native, "106");
  startRoutine(MainMenuDelay(2.0f));
}

void GameOverScript::loadScene(const char* name) {
  if (auto* scenes = world().system<engine::SceneManager>()) scenes->loadSceneAsync(name);
  else world().log().error(std::string("GameOverScript: no scene manager to load ") + name);
}

engine::Routine GameOverScript::NextDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  loadScene("GamePlay");
}

engine::Routine GameOverScript::RestartDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  loadScene("GamePlay");
}

engine::Routine GameOverScript::MainMenuDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  loadScene("MainMenu");
}

void GameOverScript::RV_Yes() {
  engine::Ref<GameOverScript> self(this);
  // The answer comes later, through the callback receiver; the panel may be gone by then.
  const kit::HostCallResult sent =
      ClientIdeSystem::Control(world(), ClientIde::Video, "revive", true, VideoCallback([self](bool watched) {
                                 if (GameOverScript* results = self.get()) results->RV_YesResult(watched);
                               }));
  // Nothing will ever answer a request that was not sent: the dialog stays, so the player can
  // still decline (or try again).
  if (!sent) {
    world().log().error("GameOverScript.RV_Yes: the revive video was not requested (" + sent.error +
                        "); the revive dialog stays open");
    return;
  }
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RV_Yes"))
    setShown(registry->reviveDialog_UI, false, world().log(), "GameManager.reviveDialog_UI");
}

void GameOverScript::RV_YesResult(bool watched) {
  if (watched) GetEnergy();
  else RV_No();
}

void GameOverScript::RV_No() {
  LevelFailed();
  GameManager* registry = GameManager::instance(world(), "GameOverScript.RV_No");
  if (registry) setShown(registry->reviveDialog_UI, false, world().log(), "GameManager.reviveDialog_UI");
  world().time().setTimeScale(1.0f);
  if (registry)
    if (auto* player = need(registry->_tpsPlayerContoller, world().log(), "GameManager._tpsPlayerContoller")) {
      player->checkRevive = false;
      player->DontWantToRevive = true;
    }
}

void GameOverScript::GetEnergy() {
  // A refill after the time-out brings the day back: FailChecker took the controls away.
  const bool afterTimeOut = GameConstants::isPlayerDead;
  GameConstants::isPlayerDead = false;
  GameManager* registry = GameManager::instance(world(), "GameOverScript.GetEnergy");
  if (registry)
    if (auto* player = need(registry->_tpsPlayerContoller, world().log(), "GameManager._tpsPlayerContoller")) {
      player->IncreaseThust();
      player->IncreaseHunger();
    }
  GameConstants::videoIsLoaded = false;
  world().time().setTimeScale(1.0f);
  if (afterTimeOut && registry && !GameConstants::isGameOver) restoreDayControls(*registry);
}

void GameOverScript::restoreDayControls(GameManager& registry) {
  // Seated on a begging spot the walking controls stay hidden, as they were before the time-out;
  // the penny button outside them carries the day on.
  const engine::Animator* animator = registry._vTPSAnimator.get();
  const bool seated = animator != nullptr && animator->hasParameter("SitOn") && animator->getBool("SitOn");
  if (!seated) setShown(registry.player_UI, true, world().log(), "GameManager.player_UI");
}

void GameOverScript::RateUs_Yes() {
  GameUtilities::rateUsLink(world().app());
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RateUs_Yes"))
    setShown(registry->rateUs_UI, false, world().log(), "GameManager.rateUs_UI");
  world().prefs().setInt(prefkeys::kRateUs, 2);
}

void GameOverScript::RateUs_No() {
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RateUs_No"))
    setShown(registry->rateUs_UI, false, world().log(), "GameManager.rateUs_UI");
  world().prefs().setInt(prefkeys::kRateUs, 1);
}

}  // namespace game
