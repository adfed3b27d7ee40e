/*
 * Gathers the gameplay scene's shared references in one object and makes them reachable through a
 * static lookup. The scene supplies the described fields, awake() puts the object in the running
 * world's registry slot, and other code then fetches it through instance(). The slot is a weak
 * reference, so it does not keep the registry alive. A lookup made while the slot is empty logs an
 * error and yields null.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/city/PoliceContainer.h"
#include "game/core/SoundMangerScript.h"
#include "game/day/GamePlayScript.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/GameOverScript.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ThirdPersonCamera.h"

namespace game {

void GameManager::describe(engine::Describer& d) {
  d.field("_vTPCamera", _vTPCamera);
  d.field("_vTPSAnimator", _vTPSAnimator);
  d.field("_vHUDControl", _vHUDControl);
  d.field("_policeContainerScript", _policeContainerScript);
  d.field("_gamePlayScript", _gamePlayScript);
  d.field("_gameOverScript", _gameOverScript);
  d.field("_tpsPlayerContoller", _tpsPlayerContoller);
  d.field("_garbageItemUIScript", _garbageItemUIScript);
  d.field("_loadingScript", _loadingScript);
  d.field("_soundManager", _soundManager);
  d.field("garabageCollector_UI", garabageCollector_UI);
  d.field("player_UI", player_UI);
  d.field("gameOver_UI", gameOver_UI);
  d.field("loading_UI", loading_UI);
  d.field("pauseDialog_UI", pauseDialog_UI);
  d.field("rateUs_UI", rateUs_UI);
  d.field("reviveDialog_UI", reviveDialog_UI);
  d.field("arrow_UI", arrow_UI);
  d.field("garbageOpen_Button", garbageOpen_Button);
  d.field("controllerAction_Button", controllerAction_Button);
  d.field("action_Button", action_Button);
  d.field("pause_Button", pause_Button);
  d.field("GO_Next_Button", GO_Next_Button);
  d.field("pennyButton", pennyButton);
  d.field("cash_Text", cash_Text);
  d.field("time_Text", time_Text);
}

void GameManager::awake() {
  // A registry left over from an unloaded scene reads as empty, so the new scene takes over;
  // a second registry in the same scene leaves the first in place.
  if (!_Instence) _Instence = engine::Ref<GameManager>(this);
}

// `user` only names the caller in the error line. The result can be null, so callers test it
// before they touch a field.
GameManager* GameManager::instance(engine::World& world, const char* user) {
  // The slot read here is the running world's, while `world` only supplies the log, so the world
  // passed in should be the running one.
  if (GameManager* registry = _Instence.get()) return registry;
  world.log().error(std::string(user) + ": there is no GameManager in the loaded scenes");
  return nullptr;
}

}  // namespace game
