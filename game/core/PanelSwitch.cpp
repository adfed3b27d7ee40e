#include "game/core/PanelSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace game {

void PanelSwitch::describe(engine::Describer& d) {
  d.field("panel", panel);
  d.op("Open", &PanelSwitch::Open);
  d.op("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() {
  if (panel) panel->setActive(true);
  else world().log().error("PanelSwitch on \"" + gameObject().name() + "\": panel is not set");
}

void PanelSwitch::Close() {
  if (panel) panel->setActive(false);
}

}  // namespace game
