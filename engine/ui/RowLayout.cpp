/*
 * Sums the widths of the active children that have a RectTransform, then places them left to right
 * from half the total.
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RowLayout::describe(Describer& d) { d.field("spacing", spacing); }

void RowLayout::lateUpdate() { arrange(); }

void RowLayout::arrange() {
  std::vector<RectTransform*> shown;
  float total = 0.0f;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeLocally()) continue;
    if (auto* rt = child->gameObject().getComponent<RectTransform>()) {
      shown.push_back(rt);
      total += rt->sizeOffset().x;
    }
  }
  // Also keeps size() - 1 from wrapping around below.
  if (shown.empty()) return;
  total += spacing * static_cast<float>(shown.size() - 1);
  // Widths 100 and 60 with spacing 20 total 180, so x starts at -90 and the centres land at -40
  // and 60.
  float x = -total * 0.5f;
  for (RectTransform* rt : shown) {
    const float w = rt->sizeOffset().x;
    const glm::vec2 at{x + w * 0.5f, rt->anchoredPosition().y};
    if (at != rt->anchoredPosition()) rt->setAnchoredPosition(at);
    x += w + spacing;
  }
}

}  // namespace engine
