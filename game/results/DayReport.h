#pragma once
// The results panel's lines beyond its title and cash: on a lost day what ended it and how far
// the day got, on a won day what it paid and the day it opened, with a short burst of coins.
// The day's driver keeps it told of the day's progress; the places that can end a day record
// their cause here (`recordFailCause`), and the results panel fills the lines as it opens.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/FailCause.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The text key of the failed panel's cause line; empty for None.
const char* failCauseKey(FailCause cause);

class DayReport : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> failReason;
  engine::Ref<engine::Text> dayProgress;
  engine::Ref<engine::Text> dayEarnings;
  engine::Ref<engine::Text> unlockedDay;
  engine::Ref<engine::GameObject> winBurst;

  void describe(engine::Describer& d) override;

  // The latest cause wins: a time-out survived through the revive and then an empty need is
  // told as the need.
  void recordFailCause(FailCause cause);
  FailCause failCause() const { return cause_; }

  // The day's count so far: coins on a coin day, items on an item day.
  void setProgress(bool coinDay, int done, int target);

  // The won panel: the day's pay, and the day it unlocked (0: none newly unlocked; past the last
  // day: every day done).
  void showWon(int paid, int unlocked);
  // The lost panel: the recorded cause and the progress.
  void showFailed();

 private:
  FailCause cause_ = FailCause::None;
  bool coinDay_ = true;
  int done_ = 0;
  int target_ = 0;
};

}  // namespace game
