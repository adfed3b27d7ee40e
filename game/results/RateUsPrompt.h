#pragma once
// When the rating prompt comes up: on the won results panel of a day from `fromDay` on, a
// moment after the panel opens, as long as the player has never answered it. It sits on the
// results panel, so a player who leaves the panel before then is not asked.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RateUsPrompt : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rateUs_UI;
  // The first won day after which the player is asked.
  int fromDay = 3;
  // Seconds after the panel opens, so the cash paid is seen first.
  float delay = 1.0f;

  void describe(engine::Describer& d) override;
  void onEnable() override;

  // Whether the won panel on screen now should lead to the prompt.
  bool shouldAsk();

 private:
  engine::Routine askLater();
};

}  // namespace game
