#include "game/city/CivilianWithPenny.h"

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/SceneRefs.h"
#include "game/player/TpsPlayerController.h"

namespace game {

void CivilianWithPenny::describe(engine::Describer& d) { d.field("coinAnimation", coinAnimation); }

void CivilianWithPenny::onTriggerStay(engine::Collider& other) {
  if (GameConstants::isGameOver || !other.gameObject().hasTag("bagging") || GameConstants::isBusyCollectingMoney)
    return;
  engine::Log& log = world().log();
  GameManager* registry = GameManager::instance(world(), "CivilianWithPenny.onTriggerStay");
  if (!registry) return;
  setShown(registry->pennyButton, true, log, "GameManager.pennyButton");
  if (auto* player = need(registry->_tpsPlayerContoller, log, "GameManager._tpsPlayerContoller"))
    player->civilianForPenny = gameObject();
  log.info("Enable Get Penny Button");
}

void CivilianWithPenny::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().hasTag("bagging") || GameConstants::isBusyCollectingMoney) return;
  engine::Log& log = world().log();
  GameManager* registry = GameManager::instance(world(), "CivilianWithPenny.onTriggerExit");
  if (!registry) return;
  setShown(registry->pennyButton, false, log, "GameManager.pennyButton");
  if (auto* player = need(registry->_tpsPlayerContoller, log, "GameManager._tpsPlayerContoller"))
    player->civilianForPenny.reset();
}

}  // namespace game
