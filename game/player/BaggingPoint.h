#pragma once
// A begging spot. The parts the end of a day hides: the cloth and the pedestrian volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BaggingPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> cloth;
  engine::Ref<engine::GameObject> civilianTrigger;

  void describe(engine::Describer& d) override;
};

}  // namespace game
