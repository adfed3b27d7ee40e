#include "game/frontend/PaletteSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/player/SliderPalette.h"

namespace game {

void PaletteSwitch::describe(engine::Describer& d) {
  d.field("toggle", toggle);
  d.op("ColourSafe_OnValueChanged", &PaletteSwitch::ColourSafe_OnValueChanged);
}

void PaletteSwitch::onEnable() {
  if (engine::Toggle* t = toggle.get()) t->setIsOnWithoutNotify(SliderPalette::colourSafe(world().prefs()));
}

void PaletteSwitch::ColourSafe_OnValueChanged(bool on) { SliderPalette::setColourSafe(world().prefs(), on); }

}  // namespace game
