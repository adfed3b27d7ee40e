#pragma once
// A scroll bar: a handle of `size` (0..1 of the track) at `value` (0..1). Dragging the handle
// moves it with the pointer; pressing the track elsewhere centres the handle on the pointer
// and drags from there. onValueChanged carries the new value (a float). The handle's anchors
// are set from the value; its parent is the track (the bar itself when it has no parent rect).
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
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
  float size() const { return size_; }
  void setSize(float s);
  // 0 or 1 for a continuous value; otherwise the value snaps to that many steps.
  int numberOfSteps() const { return numberOfSteps_; }
  void setNumberOfSteps(int n) { numberOfSteps_ = n; }
  Direction direction() const { return direction_; }
  void setDirection(Direction d) { direction_ = d; updateVisuals(); }

  Ref<RectTransform> handleRect;
  ValueSignal onValueChanged;

  // Places the handle for the current value and size.
  void updateVisuals();

 private:
  void apply(float v, bool notify);
  // The pointer's position along the track: 0 where value 0 puts the handle's start, 1 at the far end.
  bool trackPosition(glm::vec2 screen, float& pos) const;
  RectTransform* track() const;

  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  float grab_ = 0.0f;
};

}  // namespace engine
