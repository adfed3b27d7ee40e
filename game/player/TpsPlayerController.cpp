#include "game/player/TpsPlayerController.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "game/player/BaggingPoint.h"

namespace game {

void TpsPlayerController::describe(engine::Describer& d) {
  d.field("maxHunger", maxHunger);
  d.field("maxThust", maxThust);
  d.field("DontWantToRevive", DontWantToRevive);
  d.op("IncreaseHunger", &TpsPlayerController::IncreaseHunger);
  d.op("IncreaseThust", &TpsPlayerController::IncreaseThust);
}

void TpsPlayerController::IncreaseHunger() {
  currentHunger = std::max(0.0f, std::min(currentHunger + 30.0f, maxHunger));
  changingHunger = true;
}

void TpsPlayerController::IncreaseThust() {
  currentThust = std::max(0.0f, std::min(currentThust + 50.0f, maxThust));
  changingThust = true;
}

}  // namespace game
