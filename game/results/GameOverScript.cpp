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
#include "game/registry/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SoundMangerScript.h"
#include "game/player/BaggingPoint.h"
#include "game/player/GarbageItems_UI.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/DayReport.h"
#include "game/results/GameUtilities.h"

namespace game {

void GameOverScript::describe(engine::Describer& d) {
  d.field("gameOverTitle_text", gameOverTitle_text, engine::kRequired);
  d.field("go_TotalCash_Text", go_TotalCash_Text, engine::kRequired);
  d.field("dayReport", dayReport, engine::kRequired);
  d.field("saveFailedLine", saveFailedLine, engine::kRequired);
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

void GameOverScript::hideDayControls(GameManager& registry) {
  registry.controllerAction_Button->setActive(false);
  registry.pause_Button->setActive(false);
  registry.garabageCollector_UI->setActive(false);
  closeDayScreens(registry);
}

void GameOverScript::closeDayScreens(GameManager& registry) {
  // The registry holds the loot panel by its base type; the slider hangs off the real one.
  if (auto* loot = dynamic_cast<GarbageItems_UI*>(registry._garbageItemUIScript.get()))
    loot->gameSlider_UI->setActive(false);
  registry.reviveDialog_UI->setActive(false);
}

void GameOverScript::LevelComplete() {
  engine::Log& log = world().log();
  GameConstants::levelComplete = true;
  GameConstants::isGameOver = true;
  GameManager* registry = GameManager::instance(world(), "GameOverScript.LevelComplete");
  if (registry) {
    registry->player_UI->setActive(false);
    registry->gameOver_UI->setActive(true);
    hideDayControls(*registry);
  }

  const int day = GameConstants::levelNo;
  if (day < 1 || day > LevelConstants::kDays) {
    log.error("GameOverScript.LevelComplete: day " + std::to_string(day) + " is not in the day table");
    return;
  }
  const int total =
      world().prefs().getInt(prefkeys::kCash) + LevelConstants::totalPenniesToCollect[static_cast<std::size_t>(day - 1)];
  const int next = GameConstants::levelNo + 1;
  const bool unlocks = next > world().prefs().getInt(prefkeys::kUnlockLevel);
  const bool saved = storeWonDay(total, next);
  if (saveFailedLine) saveFailedLine->setActive(!saved);
  go_TotalCash_Text->setText(std::to_string(total));
  dayReport->showWon(LevelConstants::totalPenniesToCollect[static_cast<std::size_t>(day - 1)], unlocks ? next : 0);

  GameConstants::levelNo = next;
  if (GameConstants::levelNo >= 11 && registry) registry->GO_Next_Button->setActive(false);
  ChangeTitle();
  ClientIdeSystem::Control(world(), ClientIde::Native, "103");
  if (registry) registry->_soundManager->PlayAudioClip("levelComplete");
}

bool GameOverScript::storeWonDay(int total, int next) {
  // The pay and the unlocked day are one result: stored together, and on disk before the panel
  // shows it, so a kill in between can neither pay a day twice nor lose its unlock.
  engine::PreferenceStore& prefs = world().prefs();
  const bool changed = prefs.change([&] {
    prefs.setInt(prefkeys::kCash, total);
    if (next > prefs.getInt(prefkeys::kUnlockLevel)) prefs.setInt(prefkeys::kUnlockLevel, next);
  });
  if (prefs.save() && changed) return true;
  // Once more: a lock another program held for a moment may be gone. The store kept the values.
  if (prefs.save()) return true;
  world().log().error("GameOverScript.LevelComplete: the won day (cash " + std::to_string(total) + ", day " +
                      std::to_string(next) + " unlocked) could not be saved; the game goes on with it and saves it "
                      "at the next chance");
  return false;
}

void GameOverScript::LevelFailed() {
  GameConstants::levelFailed = true;
  GameConstants::isGameOver = true;
  go_TotalCash_Text->setText(std::to_string(world().prefs().getInt(prefkeys::kCash)));
  GameManager* registry = GameManager::instance(world(), "GameOverScript.LevelFailed");
  if (registry) {
    registry->GO_Next_Button->setActive(false);
    registry->player_UI->setActive(false);
    registry->gameOver_UI->setActive(true);
    hideDayControls(*registry);
  }
  ChangeTitle();
  dayReport->showFailed();
  ClientIdeSystem::Control(world(), ClientIde::Native, "104");
  if (!registry) return;
  registry->_soundManager->PlayAudioClip("levelFailed");
  // Only a coin day that got as far as the spot has one to clear.
  if (BaggingPoint* spot = registry->_tpsPlayerContoller->_beggingPoint.get()) {
    spot->cloth->setActive(false);
    spot->civilianTrigger->setActive(false);
  }
  registry->arrow_UI->setActive(false);
}

void GameOverScript::ChangeTitle() {
  const char* title = nullptr;
  if (GameConstants::levelComplete) title = "results.win";
  else if (GameConstants::levelFailed) title = "results.lose";
  if (title) gameOverTitle_text->setKey(title);
}

void GameOverScript::FailChecker() {
  GameConstants::isPlayerDead = true;
  dayReport->recordFailCause(FailCause::TimeOut);
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.FailChecker")) {
    registry->reviveDialog_UI->setActive(true);
    registry->player_UI->setActive(false);
  }
}

// A toggle, not a switch-on: a second call before the scene changes would hide the panel again.
void GameOverScript::flipLoadingPanel(GameManager& registry) {
  // The buttons leave with or without a loading panel to show.
  if (engine::GameObject* panel = registry.loading_UI.get()) panel->setActive(!panel->activeLocally());
}

// Adds nothing to levelNo, since LevelComplete has already moved it on.
void GameOverScript::NextButton_OnClick() {
  GameConstants::ResetAllStatic2();
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.NextButton_OnClick")) {
    flipLoadingPanel(*registry);
    registry->gameOver_UI->setActive(false);
  }
  startRoutine(NextDelay(2.0f));
}

void GameOverScript::RestartButton_OnClick() {
  // Undoes the advance made by LevelComplete: after winning day 4 levelNo is 5, and this brings
  // back 4. The flag is read before the reset below, so the choice does not depend on what the
  // reset clears.
  if (GameConstants::levelComplete) GameConstants::levelNo -= 1;
  GameConstants::ResetAllStatic2();
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RestartButton_OnClick")) {
    registry->gameOver_UI->setActive(false);
    flipLoadingPanel(*registry);
  }
  startRoutine(RestartDelay(2.0f));
}

void GameOverScript::MainMenuButton_OnClick() {
  GameConstants::ResetAllStatic();
  world().prefs().save();  // leaving to the menu: what the player has is on disk
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.MainMenuButton_OnClick")) {
    flipLoadingPanel(*registry);
    registry->gameOver_UI->setActive(false);
  }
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

// Loads the same scene as NextDelay; the two buttons differ in what they do to levelNo beforehand.
engine::Routine GameOverScript::RestartDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  loadScene("GamePlay");
}

engine::Routine GameOverScript::MainMenuDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  loadScene("MainMenu");
}

// Asks for the video and closes the dialog only once the request has gone out. The callback holds
// a Ref instead of a bare this, so an answer that arrives after the panel was destroyed is
// dropped.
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
    registry->reviveDialog_UI->setActive(false);
}

// A video that was not watched to the reward counts as declining, so the day is lost.
void GameOverScript::RV_YesResult(bool watched) {
  if (watched) GetEnergy();
  else RV_No();
}

// Ends the day as lost, then closes the dialog and puts the time scale back to 1. The two
// controller flags record that the revive was turned down.
void GameOverScript::RV_No() {
  LevelFailed();
  GameManager* registry = GameManager::instance(world(), "GameOverScript.RV_No");
  if (registry) registry->reviveDialog_UI->setActive(false);
  world().time().setTimeScale(1.0f);
  if (registry) {
    registry->_tpsPlayerContoller->checkRevive = false;
    registry->_tpsPlayerContoller->DontWantToRevive = true;
  }
}

// Reached from RV_YesResult and from RewardedVideoEvents when a reward is granted. The refill and
// the time scale apply in every case; the controls come back only after a time-out.
void GameOverScript::GetEnergy() {
  // A refill after the time-out brings the day back: FailChecker took the controls away.
  const bool afterTimeOut = GameConstants::isPlayerDead;
  // Must follow the copy into afterTimeOut, which would otherwise always be false and leave the
  // controls hidden.
  GameConstants::isPlayerDead = false;
  GameManager* registry = GameManager::instance(world(), "GameOverScript.GetEnergy");
  if (registry) {
    registry->_tpsPlayerContoller->IncreaseThust();
    registry->_tpsPlayerContoller->IncreaseHunger();
  }
  GameConstants::videoIsLoaded = false;
  world().time().setTimeScale(1.0f);
  // A day that has already ended keeps its results panel without the walking controls behind it.
  if (afterTimeOut && registry && !GameConstants::isGameOver) restoreDayControls(*registry);
}

void GameOverScript::restoreDayControls(GameManager& registry) {
  // Seated on a begging spot the walking controls stay hidden, as they were before the time-out;
  // the penny button outside them carries the day on.
  const engine::Animator& animator = *registry._vTPSAnimator;
  const bool seated = animator.hasParameter("SitOn") && animator.getBool("SitOn");
  // A time-out in the middle of a container gives him back his loot screen, not the walking.
  const bool looting = registry.garabageCollector_UI->activeLocally();
  if (!seated && !looting) registry.player_UI->setActive(true);
}

void GameOverScript::RateUs_Yes() {
  GameUtilities::rateUsLink(world().app());
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RateUs_Yes"))
    registry->rateUs_UI->setActive(false);
  // Any value but 0 stops RateUsPrompt from asking again: 2 records a yes here, 1 a no in
  // RateUs_No.
  world().prefs().setInt(prefkeys::kRateUs, 2);
}

void GameOverScript::RateUs_No() {
  if (GameManager* registry = GameManager::instance(world(), "GameOverScript.RateUs_No"))
    registry->rateUs_UI->setActive(false);
  world().prefs().setInt(prefkeys::kRateUs, 1);
}

}  // namespace game
