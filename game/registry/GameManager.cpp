/*
 * Gives gameplay code one place per world to reach the scene's panels and main components. awake()
 * claims the slot, and instance() looks it up and logs a failed lookup under the caller's name.
 * The short forwarding calls let the player's code trigger day and results code without including
 * it. They use their references untested, so they rely on the scene having set the fields that
 * describe() marks as required.
 */
#include "game/registry/GameManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/city/PoliceContainer.h"
#include "game/core/SoundMangerScript.h"
#include "game/day/GamePlayScript.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/DayReport.h"
#include "game/results/GameOverScript.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ThirdPersonCamera.h"

namespace game {

void GameManager::describe(engine::Describer& d) {
  d.field("_vTPCamera", _vTPCamera, engine::kRequired);
  d.field("_vTPSAnimator", _vTPSAnimator, engine::kRequired);
  d.field("_vHUDControl", _vHUDControl, engine::kRequired);
  d.field("_policeContainerScript", _policeContainerScript, engine::kRequired);
  d.field("_gamePlayScript", _gamePlayScript, engine::kRequired);
  d.field("_gameOverScript", _gameOverScript, engine::kRequired);
  d.field("_tpsPlayerContoller", _tpsPlayerContoller, engine::kRequired);
  d.field("_garbageItemUIScript", _garbageItemUIScript, engine::kRequired);
  d.field("_loadingScript", _loadingScript, engine::kRequired);
  d.field("_soundManager", _soundManager, engine::kRequired);
  d.field("garabageCollector_UI", garabageCollector_UI, engine::kRequired);
  d.field("player_UI", player_UI, engine::kRequired);
  d.field("gameOver_UI", gameOver_UI, engine::kRequired);
  // The one optional reference: a gameplay scene may leave out its loading panel. The results
  // buttons then load without flipping it, and the pause menu loads the scene itself.
  d.field("loading_UI", loading_UI);
  d.field("pauseDialog_UI", pauseDialog_UI, engine::kRequired);
  d.field("rateUs_UI", rateUs_UI, engine::kRequired);
  d.field("reviveDialog_UI", reviveDialog_UI, engine::kRequired);
  d.field("arrow_UI", arrow_UI, engine::kRequired);
  d.field("garbageOpen_Button", garbageOpen_Button, engine::kRequired);
  d.field("controllerAction_Button", controllerAction_Button, engine::kRequired);
  d.field("action_Button", action_Button, engine::kRequired);
  d.field("pause_Button", pause_Button, engine::kRequired);
  d.field("GO_Next_Button", GO_Next_Button, engine::kRequired);
  d.field("pennyButton", pennyButton, engine::kRequired);
  d.field("cash_Text", cash_Text, engine::kRequired);
  d.field("time_Text", time_Text, engine::kRequired);
}

void GameManager::awake() {
  // A registry left over from an unloaded scene reads as empty, so the new scene takes over;
  // a second registry in the same scene leaves the first in place.
  engine::Ref<GameManager>& slot = GameState::of(world()).registry;
  if (!slot) slot = engine::Ref<GameManager>(this);
}

void GameManager::dayPenniesCollected() { _gamePlayScript->PenniesCollected(); }
void GameManager::dayItemCollected() { _gamePlayScript->ItemCollected(); }
void GameManager::dayActicePoliceStars() { _gamePlayScript->ActicePoliceStars(); }
// Sets the pedestrian that GetPennyFromCivilian() turns to. The exchange reads this reference
// again after each wait, so changing it while isBusyCollectingMoney is true would leave the first
// pedestrian paused and resume another.
void GameManager::playerCivilianForPenny(engine::GameObject* giver) {
  _tpsPlayerContoller->civilianForPenny = engine::Ref<engine::GameObject>(giver);
}

// The cause is kept in the day report until the failed results are shown, so it has to be recorded
// before that. A later call replaces an earlier one.
void GameManager::resultsRecordFailCause(FailCause cause) { _gameOverScript->dayReport->recordFailCause(cause); }

// Callers must test the result for null. The user text starts the error line, as in
// "TpsPlayerController.update: there is no GameManager in the loaded scenes".
GameManager* GameManager::instance(engine::World& world, const char* user) {
  if (GameManager* registry = GameState::of(world).registry.get()) return registry;
  world.log().error(std::string(user) + ": there is no GameManager in the loaded scenes");
  return nullptr;
}

}  // namespace game
