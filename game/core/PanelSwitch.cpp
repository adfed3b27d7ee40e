/*
 * Shows or hides one object; each call sets the state outright, so callers need not know the
 * current one.
 */
#include "game/core/PanelSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace game {

void PanelSwitch::describe(engine::Describer& d) {
  d.field("panel", panel, engine::kRequired);
  d.op("Open", &PanelSwitch::Open);
  d.op("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() { panel->setActive(true); }

void PanelSwitch::Close() { panel->setActive(false); }

}  // namespace game
