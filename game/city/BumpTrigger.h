#pragma once
// A small volume that raises `onBump` when an object with `bumperTag` (the player) walks into it.
// Pedestrians carry one so that bumping into them can startle them. Only a bumper that moves
// towards the volume counts: someone walking into a player who stands still (or sits begging)
// is not the player's doing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"

namespace game {

class BumpTrigger : public engine::Behaviour {
 public:
  std::string bumperTag = "Player";
  // Metres per second towards the volume below which a bumper with a character controller does
  // not count.
  float minBumpSpeed = 0.5f;
  engine::ValueSignal onBump;

  void describe(engine::Describer& d) override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
