/*
 * Deactivates View on start and at every Show call; hideView dereferences it, so View must be set.
 */
#include "game/channel/JADMask.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace game {

void JADMask::describe(engine::Describer& d) {
  d.field("View", View, engine::kRequired);
  d.op("Show", &JADMask::Show);
}

void JADMask::Show(std::string) { hideView(); }

void JADMask::hideView() {
  View->setActive(false);
}

}  // namespace game
