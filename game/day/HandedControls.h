#pragma once
// The on-screen controls for either hand. With "lefthanded" stored as 1, when the day's scene
// starts, every listed element is mirrored across the screen's middle (its anchors, pivot and
// position), every listed stick's centre and drag pad's screen-fraction area with it (a pad with
// a RectTransform of its own reads inside it and is mirrored as an element), and the tutorial's
// walking hint names the side the stick is on: the stick goes under the right thumb, the action
// buttons and the map's controls under the left. Otherwise nothing changes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace kit {
class DragPad;
class VirtualJoystick;
}  // namespace kit

namespace game {

class HandedControls : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void awake() override;

  // Mirrors everything listed now (once; a second call does nothing).
  void mirror();
  bool mirrored() const { return mirrored_; }

  // Scene values.
  std::vector<engine::Ref<engine::RectTransform>> elements;
  std::vector<engine::Ref<kit::VirtualJoystick>> sticks;
  std::vector<engine::Ref<kit::DragPad>> pads;
  engine::Ref<engine::Text> walkHint;
  std::string leftHandedWalkHint;  // the key of the hint's text for the mirrored stick

 private:
  bool mirrored_ = false;
};

}  // namespace game
