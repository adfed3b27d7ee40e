/*
 * Switches a RectTransform between two placements, writing to it only when the screen's
 * orientation flips.
 */
#include "engine/ui/TallScreenAnchors.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TallScreenAnchors::describe(Describer& d) {
  d.field("anchorMin", anchorMin);
  d.field("anchorMax", anchorMax);
  d.field("anchoredPosition", anchoredPosition);
  d.field("sizeOffset", sizeOffset);
}

void TallScreenAnchors::apply() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  const glm::ivec2 screen = world().app().screenSize();
  const bool tall = screen.y > screen.x;
  // Empty until the first placement, so the first call always goes on. A square screen counts as
  // not tall.
  if (placedTall_ == tall) return;
  // Taken once and before the first write; later it could pick up the tall placement as the
  // element's own.
  if (!own_) own_ = Placement{rt->anchorMin(), rt->anchorMax(), rt->anchoredPosition(), rt->sizeOffset()};
  const Placement& p = tall ? Placement{anchorMin, anchorMax, anchoredPosition, sizeOffset} : *own_;
  rt->setAnchors(p.anchorMin, p.anchorMax);
  rt->setAnchoredPosition(p.anchoredPosition);
  rt->setSizeOffset(p.sizeOffset);
  placedTall_ = tall;
}

}  // namespace engine
