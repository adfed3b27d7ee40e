#pragma once
// A coin-giving pedestrian on a begging spot's path. Inside the spot's pedestrian volume it
// offers the penny button and becomes the one who gives.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace game {

class CivilianWithPenny : public engine::Behaviour {
 public:
  // On the coin object held out while giving.
  engine::Ref<engine::Animation> coinAnimation;

  void describe(engine::Describer& d) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
