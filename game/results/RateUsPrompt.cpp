#include "game/results/RateUsPrompt.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SceneRefs.h"

namespace game {

void RateUsPrompt::describe(engine::Describer& d) {
  d.field("rateUs_UI", rateUs_UI);
  d.field("fromDay", fromDay);
  d.field("delay", delay);
}

bool RateUsPrompt::shouldAsk() {
  // The results panel has already advanced levelNo past the day just won.
  const int wonDay = GameConstants::levelNo - 1;
  return GameConstants::levelComplete && wonDay >= fromDay && world().prefs().getInt(prefkeys::kRateUs) == 0;
}

void RateUsPrompt::onEnable() {
  if (shouldAsk()) startRoutine(askLater());
}

engine::Routine RateUsPrompt::askLater() {
  co_await engine::seconds(delay);
  setShown(rateUs_UI, true, world().log(), "RateUsPrompt.rateUs_UI");
}

}  // namespace game
