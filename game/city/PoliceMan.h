#pragma once
// A policeman: stands or patrols with his AI's scene settings until alerted, then hunts the
// player for the rest of the day.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kit {
class AiController;
}

namespace game {

class PoliceMan : public engine::Behaviour {
 public:
  static constexpr float kHuntDistance = 200.0f;

  engine::Ref<kit::AiController> aiController;
  int indexNumber = 0;
  bool isAlerted = false;

  void describe(engine::Describer& d) override;
  void awake() override;

  void AlertPoliceMan();
  void RemoveThisPoliceMan();
};

}  // namespace game
