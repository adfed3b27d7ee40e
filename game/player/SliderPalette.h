#pragma once
// The colours of the timing game's zones. By default they are green and red; a player who
// cannot tell those apart turns on the colour-safe palette in the settings, kept in the
// preference store, and the zones (and the hint that names their colour) take colours that
// differ in lightness as well as hue. The zones' tick and cross marks tell them apart in either
// palette; the palette is read each time the slider panel is shown.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

class SliderPalette : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void onEnable() override { apply(); }

  // Whether the stored choice is the colour-safe palette.
  static bool colourSafe(const engine::PreferenceStore& prefs);
  static void setColourSafe(engine::PreferenceStore& prefs, bool on);

  // Scene values.
  std::vector<engine::Ref<engine::Image>> greenZones;
  std::vector<engine::Ref<engine::Image>> redZones;
  engine::Ref<engine::Text> hint;
  engine::Color greenColour = engine::Color::fromBytes(0x4c, 0xaf, 0x50);
  engine::Color redColour = engine::Color::fromBytes(0xd9, 0x53, 0x4f);
  engine::Color safeGreenColour = engine::Color::fromBytes(0x00, 0x72, 0xb2);
  engine::Color safeRedColour = engine::Color::fromBytes(0xe6, 0x9f, 0x00);
  // Keys of the hints in the game's text table.
  std::string hintText;
  std::string safeHintText;

 private:
  void apply();
};

}  // namespace game
