#pragma once
// The first-day tutorial: once the objective dialog is closed, a player who never finished the
// tutorial sees this panel (the hand showing how to walk, and what today's kind of day asks) in
// place of the controls. Its finish button closes it; the day's `FinishTotorial` brings the
// controls back and remembers it. While it is up the countdown and the needs wait
// (GameConstants::isTutorialOpen), so reading it costs the day nothing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

class TutorialPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  // The line that says what to do today, and its text keys for each kind of day.
  engine::Ref<engine::Text> goal;
  std::string coinDayGoal;
  std::string itemDayGoal;

  void describe(engine::Describer& d) override;
  // A scene starts with the tutorial closed, whatever the last one left.
  void awake() override;
  void onDestroy() override;

  // Bound after the objective dialog's OK: shows the panel and hides the controls, unless the
  // tutorial was finished before.
  void ShowIfFirstTime();
  // Bound to the finish button, before the day's FinishTotorial.
  void Close();

  static bool finishedBefore(engine::World& world);
};

}  // namespace game
