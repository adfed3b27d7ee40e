#pragma once
// A settings switch kept in the preference store: it shows the stored choice (an int, 1 for on)
// when its dialog opens and stores a change at once, so the choice survives a restart. The
// sound cues and the left-handed controls are such switches; what they change reads the store
// when the day starts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace game {

class SettingSwitch : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void onEnable() override;

  // Bound to the toggle's value change.
  void Setting_OnValueChanged(bool on);

  // Scene values: the switch, and the preference it keeps.
  engine::Ref<engine::Toggle> toggle;
  std::string preference;
};

}  // namespace game
