#pragma once
// Marks the volume round the player that cars treat as the player. On its first frame it keeps
// the detector's layer out of the player's, the pedestrians' and the car bodies' contacts.
#include "engine/core/Behaviour.h"

namespace game {

class CarDetector : public engine::Behaviour {
 public:
  static constexpr int kDetectorLayer = 16;
  static constexpr int kCarBodyLayer = 17;
  static constexpr int kPedestrianLayer = 9;
  static constexpr int kPlayerLayer = 8;

  void describe(engine::Describer& d) override;
  void start() override;
};

}  // namespace game
