/*
 * Keeps a number within a range and mirrors it in the anchors of two optional rects. Value setters
 * and pointer input all end in apply(), which cleans the value, stores it, moves the visuals and
 * then optionally fires the event. Pointer input gets there by turning a screen point into a
 * fraction of the track.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::describe(Describer& d) {
  Selectable::describe(d);
  d.field("minValue", minValue_);
  d.field("maxValue", maxValue_);
  d.field("value", value_);
  d.field("wholeNumbers", wholeNumbers_);
  d.enumField("direction", direction_,
              {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  d.field("fillRect", fillRect);
  d.field("handleRect", handleRect);
  d.field("onValueChanged", onValueChanged);
  d.op("setValue", &Slider::setValue);
}

void Slider::setValue(float v) { apply(v, true); }
void Slider::setValueWithoutNotify(float v) { apply(v, false); }

void Slider::setRange(float min, float max) {
  minValue_ = std::min(min, max);
  maxValue_ = std::max(min, max);
  // apply() returns early when the value survives the new range, yet its fraction still shifts: 5
  // moves from 0.5 to 0.25 when 0..10 becomes 0..20. Hence the separate updateVisuals().
  apply(value_, true);
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  apply(value_, true);
}

void Slider::apply(float v, bool notify) {
  // NaN and both infinities become the minimum, since NaN would pass through clamp.
  if (!std::isfinite(v)) v = minValue_;
  v = std::clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  // Value and visuals are updated before the event, so listeners see the finished state.
  updateVisuals();
  if (notify) onValueChanged.invoke(Value{value_});
}

float Slider::normalizedValue() const {
  return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::setNormalizedValue(float v) { setValue(minValue_ + std::clamp(v, 0.0f, 1.0f) * (maxValue_ - minValue_)); }

// The handle's parent wins over the fill's; with neither, the slider's own rect serves.
RectTransform* Slider::track() const {
  for (const Ref<RectTransform>* r : {&handleRect, &fillRect})
    if (RectTransform* rt = r->get())
      if (Transform* p = rt->transform().parent())
        if (auto* parentRect = p->gameObject().getComponent<RectTransform>()) return parentRect;
  return getComponent<RectTransform>();
}

void Slider::updateVisuals() {
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float n = normalizedValue();
  const float at = reversed ? 1.0f - n : n;
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
    // Reversed directions grow from the far end: a fraction of 0.25 gives at = 0.75 and a fill
    // spanning 0.75 to 1.
    min[axis] = reversed ? at : 0.0f;
    max[axis] = reversed ? 1.0f : at;
    fill->setAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
    min[axis] = max[axis] = at;
    handle->setAnchors(min, max);
  }
}

void Slider::pointerDown(glm::vec2 screen) {
  Selectable::pointerDown(screen);
  drag(screen);
}

void Slider::drag(glm::vec2 screen) {
  if (!interactable()) return;
  const RectTransform* t = track();
  glm::vec2 local;
  if (!t || !t->screenToLocal(screen, local)) return;
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const Rect r = t->rect();
  const float length = r.size()[axis];
  if (length <= 0.0f) return;
  // On a 200-unit track, a point 50 from the low end gives 0.25, or 0.75 when reversed.
  const float along = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
  setNormalizedValue(reversed ? 1.0f - along : along);
}

}  // namespace engine
