/*
 * While this object overlaps a collider tagged "bagging", the penny button is shown and this
 * object is registered as the giver; leaving undoes both, except during a hand-over.
 */
#include "game/city/CivilianWithPenny.h"

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"

namespace game {

void CivilianWithPenny::describe(engine::Describer& d) { d.field("coinAnimation", coinAnimation, engine::kRequired); }

void CivilianWithPenny::onTriggerStay(engine::Collider& other) {
  // The stay callback repeats during the overlap, so the offer comes back by itself after a
  // hand-over unless the day is over.
  if (GameConstants::isGameOver || !other.gameObject().hasTag("bagging") || GameConstants::isBusyCollectingMoney)
    return;
  GameManager* registry = GameManager::instance(world(), "CivilianWithPenny.onTriggerStay");
  if (!registry) return;
  registry->pennyButton->setActive(true);
  registry->playerCivilianForPenny(&gameObject());
  world().log().info("Enable Get Penny Button");
}

void CivilianWithPenny::onTriggerExit(engine::Collider& other) {
  // An exit during a hand-over changes nothing, so the registered giver is not cleared midway.
  if (!other.gameObject().hasTag("bagging") || GameConstants::isBusyCollectingMoney) return;
  GameManager* registry = GameManager::instance(world(), "CivilianWithPenny.onTriggerExit");
  if (!registry) return;
  registry->pennyButton->setActive(false);
  registry->playerCivilianForPenny(nullptr);
}

}  // namespace game
