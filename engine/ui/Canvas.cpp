/*
 * Fits a root canvas into the safe part of the screen and lays out what is below it. layout()
 * turns the rectangle from safeRectOf into a scale and a size in canvas units, places the
 * transform, and resolves its own RectTransform before the children. markLayoutChanged sets the
 * flag that layout() clears at its end.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::describe(Describer& d) { d.field("layerOrder", layerOrder_); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::layout() {
  // A nested canvas leaves here with its needsLayout_ flag and its layout count untouched.
  if (!isRootCanvas()) {
    if (auto* rt = getComponent<RectTransform>()) rt->refresh();
    return;
  }
  const glm::vec4 safe = safeRectOf(glm::vec2(world().app().screenSize()), world().app().safeArea());
  const glm::vec2 area{safe.z, safe.w};
  const auto* scaler = getComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->enabled() ? scaler->computeScaleFactor(area) : 1.0f;
  size_ = area / scaleFactor_;

  Transform& t = transform();
  t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::vec3 parentScale = t.parent() ? t.parent()->worldScale() : glm::vec3(1.0f);
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  // Cancels the parent's world scale: a factor of 2 under a parent scaled 4 gives 0.5. A parent
  // axis of scale 0 yields 0 rather than a division by zero.
  t.setLocalScale({divide(scaleFactor_, parentScale.x), divide(scaleFactor_, parentScale.y),
                   divide(1.0f, parentScale.z)});
  t.setPosition({glm::vec2(safe.x, safe.y) + area * 0.5f, 0.0f});
  if (auto* rt = getComponent<RectTransform>()) rt->resolveAsCanvas(size_);
  layoutChildren(t);
  // Last: the writes of this layout itself mark the canvas.
  needsLayout_ = false;
  ++timesLaidOut_;
}

glm::vec4 safeRectOf(glm::vec2 screen, const SafeArea& inset) {
  auto side = [](float length, float before, float after, float& start, float& size) {
    before = std::max(before, 0.0f);
    after = std::max(after, 0.0f);
    const float taken = before + after;
    // A notch never takes more than half of a side: a bad inset still leaves a usable screen.
    const float keep = taken > length * 0.5f && taken > 0.0f ? length * 0.5f / taken : 1.0f;
    // Both insets shrink in proportion: 600 and 200 on a side of 1000 give keep 0.625, so start is
    // 375 and size 500.
    start = before * keep;
    size = length - taken * keep;
  };
  glm::vec4 r{0.0f};
  side(screen.x, static_cast<float>(inset.left), static_cast<float>(inset.right), r.x, r.z);
  side(screen.y, static_cast<float>(inset.bottom), static_cast<float>(inset.top), r.y, r.w);
  return r;
}

void markLayoutChanged(Transform& t) {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas found, so the last one assigned is the topmost.
  for (Transform* p = &t; p; p = p->parent())
    if (auto* canvas = p->gameObject().getComponent<Canvas>()) root = canvas;
  if (root) root->markLayoutChanged();
}

}  // namespace engine
