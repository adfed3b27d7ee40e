#pragma once
// The game's own component on the player character: its hunger and thirst, the revive offer
// state, and the begging spot it last sat down at.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class BaggingPoint;

class TpsPlayerController : public engine::Behaviour {
 public:
  float maxHunger = 100.0f;
  float currentHunger = 100.0f;
  bool changingHunger = false;
  float maxThust = 100.0f;
  float currentThust = 100.0f;
  bool changingThust = false;
  bool checkRevive = false;
  bool DontWantToRevive = true;
  engine::Ref<BaggingPoint> _beggingPoint;

  void describe(engine::Describer& d) override;

  // Refills, each capped at its maximum.
  void IncreaseHunger();
  void IncreaseThust();
};

}  // namespace game
