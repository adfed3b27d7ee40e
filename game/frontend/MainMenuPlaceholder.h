#pragma once
// A stand-in main menu until the real one exists: its one button starts day 1.
#include "engine/core/Behaviour.h"

namespace game {

class MainMenuPlaceholder : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;

  // Day 1 from the start, then the gameplay scene.
  void Play_OnClick();
};

}  // namespace game
