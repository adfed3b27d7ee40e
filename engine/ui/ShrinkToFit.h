#pragma once
// Scales its element down, never up, so that its rect and a margin on every side fit inside its
// parent's rect: a dialog laid out for the reference canvas stays whole on a screen whose canvas
// is shorter (a wide phone) or narrower (a portrait one). The scale is set on the Transform every
// late update and when the element is shown; layout is left alone.
#include "engine/core/Behaviour.h"

namespace engine {

class ShrinkToFit : public Behaviour {
 public:
  float margin = 24.0f;  // canvas units kept free around the element

  void describe(Describer& d) override;
  void onEnable() override { fit(); }
  void lateUpdate() override { fit(); }
  // Sets the scale now.
  void fit();
};

}  // namespace engine
