#include "game/city/PoliceMan.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/city/PoliceContainer.h"
#include "game/registry/GameManager.h"
#include "kit/controller/AiController.h"

namespace game {

void PoliceMan::describe(engine::Describer& d) {
  d.field("indexNumber", indexNumber);
  d.field("isAlerted", isAlerted);
  d.op("AlertPoliceMan", &PoliceMan::AlertPoliceMan);
  d.op("RemoveThisPoliceMan", &PoliceMan::RemoveThisPoliceMan);
}

void PoliceMan::awake() {
  aiController = gameObject().getComponent<kit::AiController>();
  if (!aiController)
    world().log().error("PoliceMan on \"" + gameObject().name() + "\": there is no AiController on his object");
}

void PoliceMan::AlertPoliceMan() {
  if (isAlerted) return;
  engine::Log& log = world().log();
  log.info("Älerted Police Man Index is: " + std::to_string(indexNumber));
  // Missing only when his object lacks one, which awake() reported.
  if (kit::AiController* ai = aiController.get()) {
    ai->minDetectDistance = kHuntDistance;
    ai->maxDetectDistance = kHuntDistance;
    ai->loseTargetDistance = kHuntDistance;
    ai->aggressiveAtFirstSight = true;
  }
  isAlerted = true;
  if (GameManager* registry = GameManager::instance(world(), "PoliceMan.AlertPoliceMan"))
    registry->dayActicePoliceStars();
}

void PoliceMan::RemoveThisPoliceMan() {
  world().log().info("My index is: " + std::to_string(indexNumber));
  GameManager* registry = GameManager::instance(world(), "PoliceMan.RemoveThisPoliceMan");
  if (!registry) return;
  PoliceContainer& police = *registry->_policeContainerScript;
  // The number given at the start no longer matches once someone ahead of him left the list:
  // he takes out himself, wherever he stands in it now.
  const int position = police.positionOf(*this);
  if (position >= 0) police.Remove_PoliceMan_FromList(position);
  police.FindNearestPoliceMan();
}

}  // namespace game
