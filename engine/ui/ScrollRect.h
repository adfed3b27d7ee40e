#pragma once
// A scroll view: `content` (a child of `viewport`) moves inside the viewport. Normalized
// positions run 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top
// edge. Dragging inside the view moves the content, kept within its bounds. Linked scroll bars
// follow the content and move it when they are dragged.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour {
 public:
  void describe(Describer& d) override;
  void onEnable() override { link(); }
  void lateUpdate() override;

  float horizontalNormalizedPosition() const { return normalized(0); }
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  float verticalNormalizedPosition() const { return normalized(1); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

  // Pointer dragging, called by the UI system.
  void beginDrag(glm::vec2 screen);
  void drag(glm::vec2 screen);

  // Matches the scroll bars' value and size to the content now.
  void syncScrollbars();

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rect
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

 private:
  RectTransform* viewRect() const;
  // The view's and the content's rectangles, both in the view's own units.
  bool bounds(Rect& view, Rect& contentBounds) const;
  float normalized(int axis) const;
  void setNormalized(int axis, float v);
  // Moves the content by `delta` in the view's units.
  void moveContent(glm::vec2 delta);
  void link();

  const Scrollbar* linked_[2] = {nullptr, nullptr};
  // Our listeners on the linked bars; a bar linked in its place, or our end, takes them off.
  ScopedConnection linkListeners_[2];
  bool syncing_ = false;
  bool dragging_ = false;
  glm::vec2 dragLast_{0.0f};
};

}  // namespace engine
