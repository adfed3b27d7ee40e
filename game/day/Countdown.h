#pragma once
// The day's time limit, shown as minutes and seconds on the HUD timer text.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class GameOverScript;

class Countdown : public engine::Behaviour {
 public:
  engine::Ref<GameOverScript> gameOverScript;
  engine::Ref<engine::Text> text;
  float timeLeft = 300.0f;
  bool stop = true;
  float minutes = 0.0f;
  float seconds = 0.0f;
  bool timerWarning = false;

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;

  void startTimer(float from);
  engine::Routine updateTimerText();

  // Minutes and seconds as the HUD shows them: "1:30", "0:09".
  static std::string formatTime(float minutes, float seconds);

 private:
  void step();
};

}  // namespace game
