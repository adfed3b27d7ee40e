/*
 * Turns the screen size into the scale factor that Canvas::layout divides the screen by. Each
 * setter stores its value and then lays out the canvas on the same object, which reads the value
 * back through computeScaleFactor, so the store must come before relayout().
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::describe(Describer& d) {
  d.enumField("scaleMode", scaleMode_,
              {{"FixedPixelSize", static_cast<int>(ScaleMode::FixedPixelSize)},
               {"FollowScreenSize", static_cast<int>(ScaleMode::FollowScreenSize)}});
  d.enumField("screenMatchMode", matchMode_,
              {{"MatchWidthOrHeight", static_cast<int>(MatchMode::MatchWidthOrHeight)},
               {"Expand", static_cast<int>(MatchMode::Expand)},
               {"Shrink", static_cast<int>(MatchMode::Shrink)}});
  d.field("scaleFactor", scaleFactor_);
  d.field("referenceResolution", referenceResolution_);
  d.field("matchWidthOrHeight", match_);
}

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  relayout();
}
void CanvasScaler::setScreenMatchMode(MatchMode mode) {
  matchMode_ = mode;
  relayout();
}
void CanvasScaler::setScaleFactor(float factor) {
  scaleFactor_ = factor;
  relayout();
}
void CanvasScaler::setReferenceResolution(glm::vec2 resolution) {
  referenceResolution_ = resolution;
  relayout();
}
void CanvasScaler::setMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  relayout();
}

// With no Canvas on this object, a setter just stores its value.
void CanvasScaler::relayout() {
  if (auto* canvas = getComponent<Canvas>()) canvas->layout();
}

float CanvasScaler::computeScaleFactor(glm::vec2 screen) const {
  // The constant factor also serves FollowScreenSize when a side of the screen or reference is not
  // positive, which keeps the division and logarithms below defined.
  float factor = scaleFactor_;
  if (scaleMode_ == ScaleMode::FollowScreenSize && referenceResolution_.x > 0.0f &&
      referenceResolution_.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
    const glm::vec2 ratio = screen / referenceResolution_;
    switch (matchMode_) {
      case MatchMode::MatchWidthOrHeight: {
        // Blending the logarithms makes 0.5 treat a doubled width and a halved height alike.
        const float m = std::clamp(match_, 0.0f, 1.0f);
        // A 3840x1080 screen against 1920x1080 has ratios 2 and 1; m = 0.5 gives 2^(1 * 0.5 + 0 *
        // 0.5), about 1.41.
        factor = std::exp2(std::log2(ratio.x) * (1.0f - m) + std::log2(ratio.y) * m);
        break;
      }
      // The smaller ratio keeps the canvas at least as large as the reference on both axes.
      case MatchMode::Expand: factor = std::min(ratio.x, ratio.y); break;
      case MatchMode::Shrink: factor = std::max(ratio.x, ratio.y); break;
    }
  }
  // The layout divides by this result, so zero, negative and non-finite factors become 1.
  return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

}  // namespace engine
