#pragma once
// Opens and closes one panel from buttons: the channel panel's entry in a menu and its back
// button.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PanelSwitch : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;

  void describe(engine::Describer& d) override;
  void Open();
  void Close();
};

}  // namespace game
