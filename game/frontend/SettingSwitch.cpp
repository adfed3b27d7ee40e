/*
 * Ties one integer preference to a toggle, reading it on enable and writing it when the toggle
 * reports a change.
 */
#include "game/frontend/SettingSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace game {

void SettingSwitch::describe(engine::Describer& d) {
  d.field("toggle", toggle, engine::kRequired);
  d.field("preference", preference);
  d.op("Setting_OnValueChanged", &SettingSwitch::Setting_OnValueChanged);
}

void SettingSwitch::onEnable() {
  if (preference.empty()) {
    world().log().error("SettingSwitch on \"" + gameObject().name() + "\" names no preference");
    return;
  }
  // Set without notifying, so showing the stored value does not write it back; anything but 1
  // shows as off.
  toggle->setIsOnWithoutNotify(world().prefs().getInt(preference) == 1);
}

void SettingSwitch::Setting_OnValueChanged(bool on) {
  if (preference.empty()) return;
  world().prefs().setInt(preference, on ? 1 : 0);
}

}  // namespace game
