#pragma once
// A stand-in for a front-end screen that does not exist yet: it shows what the scene holds and
// moves on to `nextScene` after `delay` seconds of game time.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ScenePlaceholder : public engine::Behaviour {
 public:
  std::string nextScene;
  float delay = 0.0f;

  void describe(engine::Describer& d) override;
  void start() override;

 private:
  engine::Routine moveOn();
};

}  // namespace game
