/*
 * Sizes and places a root canvas from the screen size, then lays out its children; a nested canvas
 * only refreshes its own rectangle. Changes below a canvas climb the parents through the free
 * markLayoutChanged to set the root's flag, which layout() clears at its end.
 */
#include "engine/ui/Canvas.h"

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
  if (!isRootCanvas()) {
    if (auto* rt = getComponent<RectTransform>()) rt->refresh();
    return;
  }
  const glm::vec2 screen = glm::vec2(world().app().screenSize());
  const auto* scaler = getComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->enabled() ? scaler->computeScaleFactor(screen) : 1.0f;
  size_ = screen / scaleFactor_;

  Transform& t = transform();
  t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The parent's world scale is divided out: with a scale factor of 2 under a parent scaled by 4,
  // the local scale is 0.5. A zero parent scale gives 0 instead of infinity.
  const glm::vec3 parentScale = t.parent() ? t.parent()->worldScale() : glm::vec3(1.0f);
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  t.setLocalScale({divide(scaleFactor_, parentScale.x), divide(scaleFactor_, parentScale.y),
                   divide(1.0f, parentScale.z)});
  t.setPosition({screen * 0.5f, 0.0f});
  if (auto* rt = getComponent<RectTransform>()) rt->resolveAsCanvas(size_);
  layoutChildren(t);
  // Last: the writes of this layout itself mark the canvas.
  needsLayout_ = false;
  ++timesLaidOut_;
}

void markLayoutChanged(Transform& t) {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas found, because the last one met is the root.
  for (Transform* p = &t; p; p = p->parent())
    if (auto* canvas = p->gameObject().getComponent<Canvas>()) root = canvas;
  if (root) root->markLayoutChanged();
}

}  // namespace engine
