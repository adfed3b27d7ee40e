#pragma once
// Opens and closes one object from buttons: a panel's entry and its back button (the channel
// panel), or a part of a view that comes and goes (the map's viewpoint camera).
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
