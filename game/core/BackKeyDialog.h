#pragma once
// A dialog the back key closes (Escape, the phone's back button): the key presses the dialog's
// close button as the player would, so it closes through its own operation (settings' close
// brings the menu's backdrop back). Only a shown close button that nothing covers counts; of
// several, the dialog shown last. The screens' own back-key rules ask it first (`pressTopmost`).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace game {

class BackKeyDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> closeButton;

  void describe(engine::Describer& d) override;
  void onEnable() override;

  // Presses the close button of the topmost dialog the back key may close; false when no such
  // dialog is shown.
  static bool pressTopmost(engine::World& world);

 private:
  bool reachable();
  std::uint64_t shownAt_ = 0;
};

}  // namespace game
