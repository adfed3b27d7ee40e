#pragma once
// The first-day tutorial: once the objective dialog is closed, a player who never finished the
// tutorial sees this panel (the hand showing how to walk) in place of the controls. Its finish
// button closes it; the day's `FinishTotorial` brings the controls back and remembers it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;

  void describe(engine::Describer& d) override;

  // Bound after the objective dialog's OK: shows the panel and hides the controls, unless the
  // tutorial was finished before.
  void ShowIfFirstTime();
  // Bound to the finish button, before the day's FinishTotorial.
  void Close();

  static bool finishedBefore(engine::World& world);
};

}  // namespace game
