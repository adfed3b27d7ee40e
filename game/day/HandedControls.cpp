/*
 * Reflects the listed controls left to right by rewriting their horizontal values in place: awake
 * reads the stored preference and calls mirror, which skips references that resolve to nothing.
 */
#include "game/day/HandedControls.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "kit/joystick/DragPad.h"
#include "kit/joystick/VirtualJoystick.h"

namespace game {

void HandedControls::describe(engine::Describer& d) {
  d.field("elements", elements);
  d.field("sticks", sticks);
  d.field("pads", pads);
  d.field("walkHint", walkHint);
  d.field("leftHandedWalkHint", leftHandedWalkHint);
}

void HandedControls::awake() {
  if (world().prefs().getInt(prefkeys::kLeftHanded) == 1) mirror();
}

void HandedControls::mirror() {
  // Reflection undoes itself, so a second pass would put everything back.
  if (mirrored_) return;
  mirrored_ = true;
  for (const auto& ref : elements) {
    engine::RectTransform* rt = ref.get();
    if (!rt) continue;
    const glm::vec2 lo = rt->anchorMin();
    const glm::vec2 hi = rt->anchorMax();
    // The two edges trade places to keep min below max: 0.7 to 0.9 becomes 0.1 to 0.3.
    rt->setAnchors({1.0f - hi.x, lo.y}, {1.0f - lo.x, hi.y});
    rt->setPivot({1.0f - rt->pivot().x, rt->pivot().y});
    rt->setAnchoredPosition({-rt->anchoredPosition().x, rt->anchoredPosition().y});
  }
  for (const auto& ref : sticks)
    if (kit::VirtualJoystick* stick = ref.get()) stick->anchor.x = 1.0f - stick->anchor.x;
  for (const auto& ref : pads)
    if (kit::DragPad* pad = ref.get()) {
      // Saved because areaMin.x is overwritten before areaMax.x is worked out from it.
      const float lo = pad->areaMin.x;
      pad->areaMin.x = 1.0f - pad->areaMax.x;
      pad->areaMax.x = 1.0f - lo;
    }
  if (walkHint && !leftHandedWalkHint.empty()) walkHint->setKey(leftHandedWalkHint);
}

}  // namespace game
