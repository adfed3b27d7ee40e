/*
 * Presents the end of a day as either won or failed. recordFailCause() and setProgress() only
 * store values that showFailed() turns into text, so they must come before it, while showWon()
 * gets its figures as arguments. Each view hides the other's parts, so one panel can serve both
 * results in turn.
 */
#include "game/results/DayReport.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LevelConstants.h"

namespace game {

// None, or a value outside the enum, ends in the empty string, which showFailed() takes as having
// no reason to show. Leaving out a default case lets compilers warn when a new cause has no key.
const char* failCauseKey(FailCause cause) {
  switch (cause) {
    case FailCause::TimeOut: return "results.cause_timeout";
    case FailCause::Hunger: return "results.cause_hunger";
    case FailCause::Thirst: return "results.cause_thirst";
    case FailCause::Caught: return "results.cause_caught";
    case FailCause::None: break;
  }
  return "";
}

void DayReport::describe(engine::Describer& d) {
  d.field("failReason", failReason, engine::kRequired);
  d.field("dayProgress", dayProgress, engine::kRequired);
  d.field("dayEarnings", dayEarnings, engine::kRequired);
  d.field("unlockedDay", unlockedDay, engine::kRequired);
  d.field("winBurst", winBurst, engine::kRequired);
}

void DayReport::recordFailCause(FailCause cause) { cause_ = cause; }

void DayReport::setProgress(bool coinDay, int done, int target) {
  coinDay_ = coinDay;
  done_ = done;
  target_ = target;
}

void DayReport::showWon(int paid, int unlocked) {
  failReason->gameObject().setActive(false);
  dayProgress->gameObject().setActive(false);
  dayEarnings->setKey("results.earned", {std::to_string(paid)});
  dayEarnings->gameObject().setActive(true);
  // A number past the last day means that no day is left to unlock; zero or less means nothing
  // new, and the line is hidden.
  if (unlocked > LevelConstants::kDays) unlockedDay->setKey("results.all_done");
  else if (unlocked >= 1) unlockedDay->setKey("results.unlocked", {std::to_string(unlocked)});
  unlockedDay->gameObject().setActive(unlocked >= 1);
  // Shown afresh so the burst plays from its start.
  winBurst->setActive(false);
  winBurst->setActive(true);
}

void DayReport::showFailed() {
  dayEarnings->gameObject().setActive(false);
  unlockedDay->gameObject().setActive(false);
  winBurst->setActive(false);
  const std::string cause = failCauseKey(cause_);
  if (!cause.empty()) failReason->setKey(cause);
  failReason->gameObject().setActive(!cause.empty());
  dayProgress->setKey(coinDay_ ? "results.progress_coins" : "results.progress_items",
                      {std::to_string(done_), std::to_string(target_)});
  dayProgress->gameObject().setActive(true);
}

}  // namespace game
