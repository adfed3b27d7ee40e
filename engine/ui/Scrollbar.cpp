/*
 * Maps a value in 0..1 to handle anchors along a track, and pointer positions back to a value.
 * Every value change goes through apply, which snaps it, moves the handle and then notifies if
 * asked. A press records in grab_ where the handle was caught, and later drags subtract that
 * offset so the handle does not jump.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Non-finite input becomes 0. With 5 steps the values are quarters: 0.3 * 4 rounds to 1, giving
// 0.25.
float snap(float v, int steps) {
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (steps > 1) v = std::round(v * static_cast<float>(steps - 1)) / static_cast<float>(steps - 1);
  return v;
}
}  // namespace

void Scrollbar::describe(Describer& d) {
  Selectable::describe(d);
  d.field("value", value_);
  d.field("size", size_);
  d.field("numberOfSteps", numberOfSteps_);
  d.enumField("direction", direction_,
              {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  d.field("handleRect", handleRect);
  d.field("onValueChanged", onValueChanged);
  d.op("setValue", &Scrollbar::setValue);
}

void Scrollbar::setValue(float v) { apply(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { apply(v, false); }

void Scrollbar::apply(float v, bool notify) {
  v = snap(v, numberOfSteps_);
  // Compared after snapping, so small drags within one step notify nobody.
  if (v == value_) return;
  value_ = v;
  // The handle is placed before listeners run, so they see the bar in its new state.
  updateVisuals();
  if (notify) onValueChanged.invoke(Value{value_});
}

void Scrollbar::setSize(float s) {
  size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  updateVisuals();
}

RectTransform* Scrollbar::track() const {
  if (RectTransform* h = handleRect.get())
    if (Transform* p = h->transform().parent())
      if (auto* rt = p->gameObject().getComponent<RectTransform>()) return rt;
  return getComponent<RectTransform>();
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float start = value_ * (1.0f - size_);
  // The handle's start covers only the track left free by its size. Value 0.25 and size 0.2 give
  // start 0.2, so the handle spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  const float lo = reversed ? 1.0f - start - size_ : start;
  const int axis = vertical ? 1 : 0;
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
  min[axis] = lo;
  max[axis] = lo + size_;
  handle->setAnchors(min, max);
}

bool Scrollbar::trackPosition(glm::vec2 screen, float& pos) const {
  const RectTransform* t = track();
  glm::vec2 local;
  if (!t || !t->screenToLocal(screen, local)) return false;
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const Rect r = t->rect();
  const int axis = vertical ? 1 : 0;
  const float length = r.size()[axis];
  if (length <= 0.0f) return false;
  // Not clamped: a pointer beyond the track gives a position below 0 or above 1, and snap limits
  // the resulting value.
  const float along = (local[axis] - r.min()[axis]) / length;
  pos = reversed ? 1.0f - along : along;
  return true;
}

void Scrollbar::pointerDown(glm::vec2 screen) {
  Selectable::pointerDown(screen);
  float pos = 0.0f;
  if (!trackPosition(screen, pos)) return;
  const float start = value_ * (1.0f - size_);
  const RectTransform* handle = handleRect.get();
  if (handle && handle->containsScreenPoint(screen)) {
    // Keeps the distance from the handle's start to the pointer, as a fraction of the track.
    grab_ = pos - start;
    return;
  }
  grab_ = size_ * 0.5f;
  drag(screen);
}

void Scrollbar::drag(glm::vec2 screen) {
  if (!interactable()) return;
  float pos = 0.0f;
  if (!trackPosition(screen, pos)) return;
  const float room = 1.0f - size_;
  if (room <= 0.0f) return;
  // Inverse of the start computed in updateVisuals. With size 0.2, a track press at 0.7 has grab_
  // 0.1 and gives 0.6 / 0.8 = 0.75, which centres the handle on 0.7.
  setValue((pos - grab_) / room);
}

}  // namespace engine
