#include "game/player/BaggingPoint.h"

#include "engine/core/Describe.h"

namespace game {

void BaggingPoint::describe(engine::Describer& d) {
  d.field("cloth", cloth);
  d.field("civilianTrigger", civilianTrigger);
}

}  // namespace game
