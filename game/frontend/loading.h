#pragma once
// Moves straight on: on its first frame it changes to the scene at build index 1 and asks the
// host for the loading screen's native advertisement. No shipped scene holds it: the consent
// screen at build index 0 moves on the same way; it is kept for a build that starts without one.
#include "engine/core/Behaviour.h"

namespace game {

class loading : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void start() override;
};

}  // namespace game
