/*
 * Moves a content rectangle inside a view rectangle and keeps the linked scroll bars in step.
 * Measuring happens in the view's local units: bounds() gives both rectangles, normalized() and
 * setNormalized() convert between an edge offset and a position, and moveContent() applies the
 * shift. A drag needs beginDrag() first, because drag() works from the last pointer position. Bars
 * and content drive each other, so syncing_ breaks the loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

void ScrollRect::describe(Describer& d) {
  d.field("content", content);
  d.field("viewport", viewport);
  d.field("horizontal", horizontal);
  d.field("vertical", vertical);
  d.field("horizontalScrollbar", horizontalScrollbar);
  d.field("verticalScrollbar", verticalScrollbar);
  d.op("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
  d.op("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

// Works from the content's world corners, so scale or rotation between the two is accounted for by
// the box around them. On false neither output is written.
bool ScrollRect::bounds(Rect& view, Rect& contentBounds) const {
  const RectTransform* v = viewRect();
  const RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  const glm::mat4 toView = v->transform().worldToLocalMatrix();
  glm::vec2 lo{INFINITY};
  glm::vec2 hi{-INFINITY};
  for (const glm::vec3& corner : c->worldCorners()) {
    const glm::vec2 p{toView * glm::vec4(corner, 1.0f)};
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  contentBounds = Rect::fromMinMax(lo, hi);
  return true;
}

float ScrollRect::normalized(int axis) const {
  Rect view;
  Rect c;
  if (!bounds(view, c)) return 0.0f;
  const float hidden = c.size()[axis] - view.size()[axis];
  // Content that fits has no hidden length to divide by.
  if (hidden <= 0.0f) return view.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
  // A view of 0..100 over content of -50..250 hides 200, which gives 50 / 200 = 0.25.
  return (view.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::setNormalized(int axis, float v) {
  Rect view;
  Rect c;
  if (!std::isfinite(v) || !bounds(view, c)) return;
  const float hidden = c.size()[axis] - view.size()[axis];
  // The inverse of normalized(): with 200 hidden, v = 0.25 puts the content's min edge 50 before
  // the view's.
  const float wantedMin = view.min()[axis] - v * hidden;
  glm::vec2 delta{0.0f};
  delta[axis] = wantedMin - c.min()[axis];
  if (std::abs(delta[axis]) < 1e-4f) return;
  moveContent(delta);
  syncScrollbars();
}

void ScrollRect::moveContent(glm::vec2 delta) {
  RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return;
  // The w of 0 makes this a direction: the matrices scale and rotate it but add no translation.
  const glm::vec3 world = glm::vec3(v->transform().localToWorldMatrix() * glm::vec4(delta, 0.0f, 0.0f));
  glm::vec2 local{world};
  if (const Transform* parent = c->transform().parent())
    local = glm::vec2(parent->worldToLocalMatrix() * glm::vec4(world, 0.0f));
  c->setAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::beginDrag(glm::vec2 screen) {
  const RectTransform* v = viewRect();
  dragging_ = v && v->screenToLocal(screen, dragLast_);
}

void ScrollRect::drag(glm::vec2 screen) {
  const RectTransform* v = viewRect();
  glm::vec2 local;
  if (!dragging_ || !v || !v->screenToLocal(screen, local)) return;
  glm::vec2 delta = local - dragLast_;
  // Stored before the clamping below, so after a pull past an edge the content moves again as soon
  // as the pointer turns back.
  dragLast_ = local;
  Rect view;
  Rect c;
  if (!bounds(view, c)) return;
  const bool allowed[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    // Skipping content that fits also keeps lo below hi, as std::clamp requires.
    if (!allowed[axis] || c.size()[axis] <= view.size()[axis]) {
      delta[axis] = 0.0f;
      continue;
    }
    // Keep the content covering the view: its min edge between view.max - size and view.min.
    const float lo = view.max()[axis] - c.size()[axis];
    const float hi = view.min()[axis];
    // With a view of 0..100 and content 300 long, min stays in -200..0: from -190, a drag of -30
    // is cut to -10.
    delta[axis] = std::clamp(c.min()[axis] + delta[axis], lo, hi) - c.min()[axis];
  }
  if (delta != glm::vec2(0.0f)) {
    moveContent(delta);
    syncScrollbars();
  }
}

void ScrollRect::syncScrollbars() {
  if (syncing_) return;
  link();
  Rect view;
  Rect c;
  if (!bounds(view, c)) return;
  // Setting a bar may raise onValueChanged; the listener made in link() sees this flag and leaves
  // the content alone.
  syncing_ = true;
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    const float contentSize = c.size()[axis];
    bar->setSize(contentSize > 0.0f ? std::clamp(view.size()[axis] / contentSize, 0.0f, 1.0f) : 1.0f);
    bar->setValue(normalized(axis));
  }
  syncing_ = false;
}

void ScrollRect::lateUpdate() { syncScrollbars(); }

void ScrollRect::link() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    // Runs at every sync, so a replaced bar is picked up. The connection is checked too, since a
    // new bar could reuse a destroyed one's address.
    if (!bar || (linked_[axis] == bar && linkListeners_[axis].connected())) continue;
    linked_[axis] = bar;
    linkListeners_[axis] = bar->onValueChanged.connect([self = Ref<ScrollRect>(this), axis](const Value& v) {
      ScrollRect* s = self.get();
      const float* value = std::get_if<float>(&v);
      if (!s || !value || s->syncing_) return;
      s->setNormalized(axis, *value);
    });
  }
}

}  // namespace engine
