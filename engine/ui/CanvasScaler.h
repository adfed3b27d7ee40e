#pragma once
// Scales a root canvas with the screen: a constant factor, or the screen size against a
// reference resolution.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { FixedPixelSize, FollowScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  void describe(Describer& d) override;

  ScaleMode scaleMode() const { return scaleMode_; }
  MatchMode screenMatchMode() const { return matchMode_; }
  float scaleFactor() const { return scaleFactor_; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  // 0 follows the width, 1 the height; values between blend the two on a logarithmic scale.
  float matchWidthOrHeight() const { return match_; }

  // Each setter lays the canvas out again at once.
  void setUiScaleMode(ScaleMode mode);
  void setScreenMatchMode(MatchMode mode);
  void setScaleFactor(float factor);
  void setReferenceResolution(glm::vec2 resolution);
  void setMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit for a screen of this size.
  float computeScaleFactor(glm::vec2 screen) const;

 private:
  void relayout();

  ScaleMode scaleMode_ = ScaleMode::FollowScreenSize;
  MatchMode matchMode_ = MatchMode::MatchWidthOrHeight;
  float scaleFactor_ = 1.0f;
  glm::vec2 referenceResolution_{1920.0f, 1080.0f};
  float match_ = 0.5f;
};

}  // namespace engine
