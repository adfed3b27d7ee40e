#pragma once
// What ended a lost day, as the failed results panel tells it. Each place that can end a day
// records its cause as it happens; the last one recorded before the panel opens is told.
namespace game {

enum class FailCause {
  None,     // nothing recorded: the panel shows no cause line
  TimeOut,  // the day's time ran out
  Hunger,   // hunger emptied, or the low-hunger revive offer was declined
  Thirst,   // the same for thirst
  Caught,   // the police beat him down
};

}  // namespace game
