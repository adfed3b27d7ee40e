#pragma once
// A screen-space overlay canvas: its children are laid out over the whole screen, less the
// application's safe-area inset. A root canvas (one with no canvas above it) sits at the centre
// of that safe rectangle with the scale factor of its CanvasScaler (computed for the
// rectangle's size), so every element below it has its pivot at its screen-pixel position and
// nothing of it reaches into a notch or a rounded corner.
// A canvas below another canvas is laid out like any other element.
//
// A root canvas is laid out again only when something changed below it since its last layout:
// whatever changes a laid-out element marks it (markLayoutChanged).
#include <cstdint>

#include <glm/vec2.hpp>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/services/Application.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  void describe(Describer& d) override;

  // Canvases draw and take the pointer in increasing order: a higher order is on top.
  int layerOrder() const { return layerOrder_; }
  void setLayerOrder(int order) { layerOrder_ = order; }

  bool isRootCanvas() const;
  // Screen pixels per canvas unit, from the CanvasScaler on this object (1 without one).
  float scaleFactor() const { return scaleFactor_; }
  // The canvas's size in its own units: the safe rectangle's size divided by the scale factor.
  glm::vec2 size() const { return size_; }

  // Resolves this canvas against the current screen size, then every element below it.
  void layout();

  // Whether something changed below this canvas since its last layout. A new canvas needs one.
  bool needsLayout() const { return needsLayout_; }
  void markLayoutChanged() { needsLayout_ = true; }
  // How many times this root canvas has been laid out.
  std::uint64_t timesLaidOut() const { return timesLaidOut_; }

 private:
  bool needsLayout_ = true;
  std::uint64_t timesLaidOut_ = 0;
  int layerOrder_ = 0;
  float scaleFactor_ = 1.0f;
  glm::vec2 size_{0.0f};
};

// Marks the root canvas that `t` is on (or is) for layout: the topmost canvas on it or above it.
// Nothing happens to a transform on no canvas.
void markLayoutChanged(Transform& t);

// The part of a screen of `screen` pixels outside `inset`, as x, y from the bottom left, width
// and height. An inset that leaves less than half of a side is scaled down until it leaves half.
glm::vec4 safeRectOf(glm::vec2 screen, const SafeArea& inset);

}  // namespace engine
