/*
 * Turns anchors, pivot, position and size offset into a resolved size and a local position on the
 * Transform, and maps screen points back into the element. The setters change their fields and
 * call refresh, which finds the parent's frame, runs resolve and then walks down through
 * layoutChildren; a root canvas runs its own layout instead. resolve remembers the position and
 * parent it last wrote, and both it and anchoredPosition compare the Transform with that record to
 * pick up outside moves.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::describe(Describer& d) {
  d.field("anchorMin", anchorMin_);
  d.field("anchorMax", anchorMax_);
  d.field("pivot", pivot_);
  d.field("anchoredPosition", anchoredPosition_);
  d.field("sizeOffset", sizeOffset_);
}

void RectTransform::setAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  refresh();
}
void RectTransform::setAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  refresh();
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  refresh();
}
void RectTransform::setPivot(glm::vec2 v) {
  pivot_ = v;
  refresh();
}
void RectTransform::setAnchoredPosition(glm::vec2 v) {
  // A Transform move since the last layout is superseded by this explicit position.
  refresh();
  anchoredPosition_ = v;
  refresh();
}
void RectTransform::setSizeOffset(glm::vec2 v) {
  sizeOffset_ = v;
  refresh();
}

// Computes what resolve would store, without changing anything. Before the first resolve the field
// itself counts; under the same parent the move since the last write is added; under a new parent
// the anchor reference is subtracted from the local position.
glm::vec2 RectTransform::anchoredPosition() const {
  if (!hasWritten_) return anchoredPosition_;
  const Transform& t = transform();
  const glm::vec2 local{t.localPosition()};
  if (t.parent() == writtenParent_) return anchoredPosition_ + (local - written_);
  glm::vec2 ps{0.0f};
  glm::vec2 pp{0.5f};
  if (const Transform* parent = t.parent()) childFrameOf(*parent, ps, pp);
  return local - (-pp * ps + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_));
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeOffset_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeOffset_ * (glm::vec2(1.0f) - pivot_); }

// The upper-right corner stays put. With size 100, pivot 0.5 and position 0, moving the lower
// offset from -50 to -70 gives size 120 and position -10, so the upper offset is still 50. The
// first refresh settles a pending parent change, which would otherwise overwrite the adjusted
// position.
void RectTransform::setOffsetMin(glm::vec2 v) {
  refresh();
  const glm::vec2 delta = v - offsetMin();
  sizeOffset_ -= delta;
  anchoredPosition_ += delta * (glm::vec2(1.0f) - pivot_);
  refresh();
}

// Mirror of setOffsetMin: the lower-left corner stays put, so the pivot moves by only its own
// share of the growth.
void RectTransform::setOffsetMax(glm::vec2 v) {
  refresh();
  const glm::vec2 delta = v - offsetMax();
  sizeOffset_ += delta;
  anchoredPosition_ += delta * pivot_;
  refresh();
}

void RectTransform::setSizeAlong(Axis axis, float size) {
  glm::vec2 ps{0.0f};
  glm::vec2 pp{0.5f};
  if (Transform* parent = transform().parent()) childFrameOf(*parent, ps, pp);
  static_assert(static_cast<int>(Axis::Horizontal) == 0 && static_cast<int>(Axis::Vertical) == 1,
                "an Axis is the index of its component in a vec2");
  const int i = static_cast<int>(axis);
  // Stretched anchors already contribute part of the size. In a parent 800 wide with anchors 0 and
  // 1, asking for 300 stores -500.
  sizeOffset_[i] = size - ps[i] * (anchorMax_[i] - anchorMin_[i]);
  refresh();
}

void RectTransform::pinToParentEdge(Edge edge, float inset, float size) {
  refresh();
  const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
  const bool farEdge = edge == Edge::Right || edge == Edge::Top;
  anchorMin_[i] = anchorMax_[i] = farEdge ? 1.0f : 0.0f;
  sizeOffset_[i] = size;
  // The position is that of the pivot, not the edge. For the right edge with inset 10, size 100
  // and pivot 0.5 it is -60, which puts the element's right side at -10. The other axis keeps its
  // anchors and size.
  anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
  refresh();
}

// The pivot is the local origin, so the lower-left corner lies at minus pivot times size.
Rect RectTransform::rect() const {
  const glm::vec2 min = -pivot_ * size_;
  return {min.x, min.y, size_.x, size_.y};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::screenRect() const {
  const auto c = worldCorners();
  glm::vec2 lo{c[0]};
  glm::vec2 hi{c[0]};
  for (const auto& p : c) {
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return Rect::fromMinMax(lo, hi);
}

bool RectTransform::screenToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
  // The screen looks along +z: intersect that ray with the element's plane.
  const glm::mat4 inv = transform().worldToLocalMatrix();
  const glm::vec4 o = inv * glm::vec4(screenPoint, 0.0f, 1.0f);
  // A w of 0 makes this a direction, so the matrix's translation does not affect it.
  const glm::vec4 dir = inv * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
  // The ray runs parallel to the plane. It counts as a hit only if it starts in the plane;
  // dividing by dir.z would be meaningless here.
  if (std::abs(dir.z) < 1e-6f) {
    if (std::abs(o.z) > 1e-4f) return false;
    local = glm::vec2(o);
    return true;
  }
  const float t = -o.z / dir.z;
  local = glm::vec2(o) + t * glm::vec2(dir);
  // NaN slips through the comparisons above, since they are all false for it, and is rejected
  // here.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return screenToLocal(screenPoint, local) && rect().contains(local);
}

void RectTransform::refresh() {
  if (!gameObject().isAlive()) return;
  if (Canvas* canvas = getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    canvas->layout();
    return;
  }
  glm::vec2 ps{0.0f};
  glm::vec2 pp{0.5f};
  if (Transform* parent = transform().parent()) childFrameOf(*parent, ps, pp);
  resolve(ps, pp);
  layoutChildren(transform());
}

// The parent must be resolved first. In a parent 800 wide with pivot 0.5, anchors at 1 and
// position -60, parentMin is -400, anchorRef 400 and the local x 340.
void RectTransform::resolve(glm::vec2 parentSize, glm::vec2 parentPivot) {
  Transform& t = transform();
  const glm::vec3 local = t.localPosition();
  const glm::vec2 parentMin = -parentPivot * parentSize;
  const glm::vec2 anchorRef = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  // Outside moves are folded in before written_ is replaced, or they would be lost. On the first
  // resolve there is no record, so the anchored position wins over the Transform's x and y.
  if (hasWritten_) {
    if (t.parent() != writtenParent_) anchoredPosition_ = glm::vec2(local) - anchorRef;
    else if (glm::vec2(local) != written_) anchoredPosition_ += glm::vec2(local) - written_;
  }
  size_ = parentSize * (anchorMax_ - anchorMin_) + sizeOffset_;
  parentSize_ = parentSize;
  written_ = anchorRef + anchoredPosition_;
  writtenParent_ = t.parent();
  hasWritten_ = true;
  // Only x and y belong to the layout; z passes through unchanged.
  t.setLocalPosition({written_, local.z});
}

void RectTransform::resolveAsCanvas(glm::vec2 size) {
  anchorMin_ = anchorMax_ = glm::vec2(0.0f);
  pivot_ = glm::vec2(0.5f);
  anchoredPosition_ = size * 0.5f;
  sizeOffset_ = size;
  size_ = size;
  parentSize_ = size;
  // Dropping the record keeps anchoredPosition at the centre set above, instead of adding the
  // Transform's offset from an older write.
  hasWritten_ = false;
}

// Both outputs are set on every path. A RectTransform takes precedence over a root canvas on the
// same object.
void childFrameOf(const Transform& transform, glm::vec2& size, glm::vec2& pivot) {
  const GameObject& go = transform.gameObject();
  if (const auto* rt = go.getComponent<RectTransform>()) {
    size = rt->rect().size();
    pivot = rt->pivot();
    return;
  }
  if (const auto* canvas = go.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    size = canvas->size();
    pivot = glm::vec2(0.5f);
    return;
  }
  size = glm::vec2(0.0f);
  pivot = glm::vec2(0.5f);
}

void layoutChildren(Transform& transform) {
  glm::vec2 size;
  glm::vec2 pivot;
  childFrameOf(transform, size, pivot);
  for (Transform* child : transform.children()) {
    // Resolve the child before descending, because its own children read its fresh size through
    // childFrameOf.
    if (auto* rt = child->gameObject().getComponent<RectTransform>()) rt->resolve(size, pivot);
    layoutChildren(*child);
  }
}

}  // namespace engine
