#include "game/city/PoliceWitness.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "game/city/PoliceContainer.h"
#include "game/core/GameManager.h"
#include "game/core/SceneRefs.h"
#include "kit/controller/HudMessages.h"

namespace game {

void PoliceWitness::describe(engine::Describer& d) {
  d.field("message", message);
  d.op("CallPolice", &PoliceWitness::CallPolice);
}

void PoliceWitness::CallPolice() {
  GameManager* registry = GameManager::instance(world(), "PoliceWitness.CallPolice");
  if (!registry) return;
  engine::Log& log = world().log();
  if (PoliceContainer* police = need(registry->_policeContainerScript, log, "GameManager._policeContainerScript"))
    police->FindNearestPoliceMan();
  if (!message.empty())
    if (kit::HudMessages* hud = need(registry->_vHUDControl, log, "GameManager._vHUDControl")) hud->ShowText(message);
}

}  // namespace game
