#pragma once
// A passer-by who calls the police when something happens to him (bound to his bump volume):
// the police container sends the policeman nearest to the player, and the HUD says why.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class PoliceWitness : public engine::Behaviour {
 public:
  // Scene value: the key of the HUD message in the game's text table.
  std::string message = "police.called";

  void describe(engine::Describer& d) override;

  void CallPolice();
};

}  // namespace game
