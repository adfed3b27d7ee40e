/*
 * Recolours the slider's zones and sets its hint from one stored preference, which apply() reads
 * afresh, so a change made through setColourSafe() shows when the component is next enabled.
 */
#include "game/player/SliderPalette.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void SliderPalette::describe(engine::Describer& d) {
  d.field("greenZones", greenZones, engine::kRequired);
  d.field("redZones", redZones, engine::kRequired);
  d.field("hint", hint, engine::kRequired);
  d.field("greenColour", greenColour);
  d.field("redColour", redColour);
  d.field("safeGreenColour", safeGreenColour);
  d.field("safeRedColour", safeRedColour);
  d.field("hintText", hintText);
  d.field("safeHintText", safeHintText);
}

// Only a stored 1 counts as on; a missing key reads as 0, which makes the ordinary palette the
// default.
bool SliderPalette::colourSafe(const engine::PreferenceStore& prefs) {
  return prefs.getInt(prefkeys::kColourSafeSlider, 0) == 1;
}

void SliderPalette::setColourSafe(engine::PreferenceStore& prefs, bool on) {
  prefs.setInt(prefkeys::kColourSafeSlider, on ? 1 : 0);
  prefs.save();
}

void SliderPalette::apply() {
  const bool safe = colourSafe(world().prefs());
  for (auto& zone : greenZones) zone->setColor(safe ? safeGreenColour : greenColour);
  for (auto& zone : redZones) zone->setColor(safe ? safeRedColour : redColour);
  const std::string& wanted = safe ? safeHintText : hintText;
  // An empty key leaves the hint's present text alone, so a scene may set neither key and keep its
  // own wording.
  if (!wanted.empty()) hint->setKey(wanted);
}

}  // namespace game
