#pragma once
// Moves straight on: on its first frame it changes to the scene at build index 1 and asks the
// host for the loading screen's native advertisement.
#include "engine/core/Behaviour.h"

namespace game {

class loading : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void start() override;
};

}  // namespace game
