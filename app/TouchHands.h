#pragma once
// A phone player's hands for a run in a window: every tap and every finger on the stick enters
// as a touch screen's events through SDL, into the same translation the window gives a real
// touch screen's, so the run uses nothing a phone does not have (no keys, no mouse).
#include "app/PlayerHands.h"
#include "desktop/TouchScreen.h"

namespace app {

class TouchHands : public PlayerHands {
 public:
  void tap(engine::World& world, glm::vec2 at) override;
  void down(engine::World& world, int finger, glm::vec2 at) override;
  void move(engine::World& world, int finger, glm::vec2 at) override;
  void up(engine::World& world, int finger, glm::vec2 at) override;

  int taps() const { return taps_; }
  int strokes() const { return strokes_; }

 private:
  desktop::TouchScreen screen_;
  int taps_ = 0;
  int strokes_ = 0;
};

}  // namespace app
