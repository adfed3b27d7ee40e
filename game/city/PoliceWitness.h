#pragma once
// A passer-by who calls the police when something happens to him (bound to his bump volume):
// the police container sends the policeman nearest to the player, and the HUD says why.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class PoliceWitness : public engine::Behaviour {
 public:
  std::string message = "有人报警了！警察来了！";

  void describe(engine::Describer& d) override;

  void CallPolice();
};

}  // namespace game
