/*
 * Turns one bound call into a summons of the nearest policeman, a sound cue and an optional HUD
 * line.
 */
#include "game/city/PoliceWitness.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/TextCatalog.h"
#include "game/city/PoliceContainer.h"
#include "game/registry/GameManager.h"
#include "kit/controller/HudMessages.h"
#include "game/core/SoundCues.h"

namespace game {

void PoliceWitness::describe(engine::Describer& d) {
  d.field("message", message);
  d.op("CallPolice", &PoliceWitness::CallPolice);
}

void PoliceWitness::CallPolice() {
  GameManager* registry = GameManager::instance(world(), "PoliceWitness.CallPolice");
  if (!registry) return;
  // The cue and the text follow whatever this call did; its outcome is not checked here.
  registry->_policeContainerScript->FindNearestPoliceMan();
  SoundCues::Show(world(), "cue.police");
  // An empty message skips only the HUD line.
  if (!message.empty()) registry->_vHUDControl->ShowText(engine::localized(world(), message));
}

}  // namespace game
