/*
 * Picks one scale for both x and y, from whichever axis is tighter, and writes it to the element's
 * transform.
 */
#include "engine/ui/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ShrinkToFit::describe(Describer& d) { d.field("margin", margin); }

void ShrinkToFit::fit() {
  auto* own = gameObject().getComponent<RectTransform>();
  Transform* parent = transform().parent();
  auto* outer = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
  if (!own || !outer) return;
  const Rect inner = own->rect();
  const Rect room = outer->rect();
  float scale = 1.0f;
  // An element 800 wide in a parent 600 wide, with a margin of 24, gets 552 / 800 = 0.69.
  if (inner.width > 0.0f) scale = std::min(scale, std::max(0.0f, room.width - 2.0f * margin) / inner.width);
  if (inner.height > 0.0f) scale = std::min(scale, std::max(0.0f, room.height - 2.0f * margin) / inner.height);
  // Keeps the scale above zero even when the margins use up the whole parent.
  scale = std::max(scale, 0.05f);
  const glm::vec3 now = transform().localScale();
  if (now.x != scale || now.y != scale) transform().setLocalScale({scale, scale, now.z});
}

}  // namespace engine
