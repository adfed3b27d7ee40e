#pragma once
// The layout of a UI element inside its parent's rectangle: anchors, pivot, anchored position
// and size. The UI system resolves it into the object's Transform, so that after layout the
// Transform's world position is the pivot's position in screen pixels (origin bottom left).
//
// Moving the Transform directly (setPosition, setLocalPosition, a tween of local x) is allowed:
// the next layout sees that the local position differs from the one it wrote and adds the
// difference to anchoredPosition, so the element stays where it was put. After a change of
// parent, anchoredPosition is derived from the local position against the new parent.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  // Also the index of the axis in a glm::vec2 (x, y).
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Bottom, Top };

  void describe(Describer& d) override;

  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  // Includes a move of the Transform made since the last layout.
  glm::vec2 anchoredPosition() const;
  const glm::vec2& sizeOffset() const { return sizeOffset_; }
  // Each setter re-resolves this element and its children at once.
  void setAnchorMin(glm::vec2 v);
  void setAnchorMax(glm::vec2 v);
  void setAnchors(glm::vec2 min, glm::vec2 max);
  void setPivot(glm::vec2 v);
  void setAnchoredPosition(glm::vec2 v);
  void setSizeOffset(glm::vec2 v);
  // Offsets of the lower-left and upper-right corners from their anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void setOffsetMin(glm::vec2 v);
  void setOffsetMax(glm::vec2 v);
  // Sets sizeOffset so that the resolved size along `axis` becomes `size`.
  void setSizeAlong(Axis axis, float size);
  // Anchors to one parent edge at `inset` from it with the given size along that axis.
  void pinToParentEdge(Edge edge, float inset, float size);

  // The resolved rectangle in this element's own units, relative to its pivot.
  Rect rect() const;
  // The four corners in screen pixels: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> worldCorners() const;
  // The screen-pixel bounding box of the corners.
  Rect screenRect() const;
  // Whether a screen point lies on this element (rotation and scale respected).
  bool containsScreenPoint(glm::vec2 screenPoint) const;
  // A screen point in this element's own units (relative to its pivot); false when the
  // element is edge-on to the screen.
  bool screenToLocal(glm::vec2 screenPoint, glm::vec2& local) const;

  // The parent's resolved size and pivot that this element was laid out against.
  glm::vec2 parentSize() const { return parentSize_; }

  // Re-resolves this element and every element below it against the current parent.
  void refresh();

  // Layout, called by the UI system. `parentSize` and `parentPivot` describe the parent's
  // rectangle in the parent's own units.
  void resolve(glm::vec2 parentSize, glm::vec2 parentPivot);
  // A root canvas drives its rect: the whole screen in canvas units.
  void resolveAsCanvas(glm::vec2 size);

 private:
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeOffset_{100.0f, 100.0f};

  glm::vec2 size_{100.0f, 100.0f};
  glm::vec2 parentSize_{0.0f};
  glm::vec2 written_{0.0f};
  const Transform* writtenParent_ = nullptr;
  bool hasWritten_ = false;
};

// Resolves every element below `transform` against its rectangle (or a zero-size frame when it
// has none). Objects without a RectTransform keep their Transform; their children are laid out
// against a zero-size frame at their origin.
void layoutChildren(Transform& transform);
// The size and pivot that children of `transform` are laid out against.
void childFrameOf(const Transform& transform, glm::vec2& size, glm::vec2& pivot);

}  // namespace engine
