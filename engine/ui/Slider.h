#pragma once
// A slider between minValue and maxValue: pressing or dragging puts the value under the
// pointer. `fillRect` is stretched from the start to the value, `handleRect` sits at it;
// both are anchored inside their parent, the track. onValueChanged carries the value (a float).
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  void describe(Describer& d) override;
  void start() override { updateVisuals(); }
  void pointerDown(glm::vec2 screen) override;
  void drag(glm::vec2 screen) override;
  bool followsDrag() const override { return true; }

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void setNormalizedValue(float v);
  Direction direction() const { return direction_; }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  ValueSignal onValueChanged;

  void updateVisuals();

 private:
  void apply(float v, bool notify);
  RectTransform* track() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
