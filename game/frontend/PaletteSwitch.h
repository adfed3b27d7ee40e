#pragma once
// The settings' switch for the timing game's colour-safe palette. It shows the stored choice
// when its dialog opens and stores a change at once, so the choice survives a restart.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace game {

class PaletteSwitch : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void onEnable() override;

  // Bound to the toggle's value change.
  void ColourSafe_OnValueChanged(bool on);

  // Scene value: the switch it keeps in step with the store.
  engine::Ref<engine::Toggle> toggle;
};

}  // namespace game
