#pragma once
// Marks the timing game's panel in the gameplay scene; it has no behaviour of its own.
#include "engine/core/Behaviour.h"

namespace game {

class GameSliderScript : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override { (void)d; }
};

}  // namespace game
