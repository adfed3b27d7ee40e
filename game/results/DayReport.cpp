#include "game/results/DayReport.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LevelConstants.h"

namespace game {

const char* failCauseText(FailCause cause) {
  switch (cause) {
    case FailCause::TimeOut: return "时间到了";
    case FailCause::Hunger: return "饿晕了";
    case FailCause::Thirst: return "渴晕了";
    case FailCause::Caught: return "被警察抓住了";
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

std::string DayReport::progressText(bool coinDay, int done, int target) {
  const std::string count = std::to_string(done) + "/" + std::to_string(target);
  return coinDay ? "讨到的硬币 " + count : "找到的物品 " + count;
}

std::string DayReport::unlockedText(int unlocked) {
  if (unlocked > LevelConstants::kDays) return "十天全部完成！";
  if (unlocked < 1) return "";
  return "第 " + std::to_string(unlocked) + " 天已解锁";
}

void DayReport::showWon(int paid, int unlocked) {
  failReason->gameObject().setActive(false);
  dayProgress->gameObject().setActive(false);
  dayEarnings->setText("今天挣到 +" + std::to_string(paid));
  dayEarnings->gameObject().setActive(true);
  const std::string opened = unlockedText(unlocked);
  unlockedDay->setText(opened);
  unlockedDay->gameObject().setActive(!opened.empty());
  // Shown afresh so the burst plays from its start.
  winBurst->setActive(false);
  winBurst->setActive(true);
}

void DayReport::showFailed() {
  dayEarnings->gameObject().setActive(false);
  unlockedDay->gameObject().setActive(false);
  winBurst->setActive(false);
  const std::string cause = failCauseText(cause_);
  failReason->setText(cause);
  failReason->gameObject().setActive(!cause.empty());
  dayProgress->setText(progressText(coinDay_, done_, target_));
  dayProgress->gameObject().setActive(true);
}

}  // namespace game
