#include "game/results/RateUsPrompt.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void RateUsPrompt::describe(engine::Describer& d) {
  d.field("rateUs_UI", rateUs_UI, engine::kRequired);
  d.field("fromDay", fromDay);
  d.field("delay", delay);
}

bool RateUsPrompt::shouldAsk() {
  // By now the results panel has advanced levelNo past the day just won.
  const int wonDay = GameConstants::levelNo - 1;
  return GameConstants::levelComplete && wonDay >= fromDay && world().prefs().getInt(prefkeys::kRateUs) == 0;
}

void RateUsPrompt::onEnable() { startRoutine(askLater()); }

engine::Routine RateUsPrompt::askLater() {
  // Decided after the wait: the panel is shown before the won day's pay and advance are done.
  co_await engine::seconds(delay);
  if (shouldAsk()) rateUs_UI->setActive(true);
}

}  // namespace game
