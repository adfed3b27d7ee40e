/*
 * Keeps a toggle and the stored palette choice in step: enabling reads the store into the toggle,
 * and a value change writes it back.
 */
#include "game/frontend/PaletteSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/player/SliderPalette.h"

namespace game {

void PaletteSwitch::describe(engine::Describer& d) {
  d.field("toggle", toggle, engine::kRequired);
  d.op("ColourSafe_OnValueChanged", &PaletteSwitch::ColourSafe_OnValueChanged);
}

void PaletteSwitch::onEnable() {
  // Set without notifying, so showing the stored value does not trigger a write.
  toggle->setIsOnWithoutNotify(SliderPalette::colourSafe(world().prefs()));
}

void PaletteSwitch::ColourSafe_OnValueChanged(bool on) { SliderPalette::setColourSafe(world().prefs(), on); }

}  // namespace game
