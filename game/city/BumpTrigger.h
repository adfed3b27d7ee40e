#pragma once
// A small volume that raises `onBump` when an object with `bumperTag` (the player) walks into it.
// Pedestrians carry one so that bumping into them can startle them.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class BumpTrigger : public engine::Behaviour {
 public:
  std::string bumperTag = "Player";
  engine::Event onBump;

  void describe(engine::Describer& d) override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
