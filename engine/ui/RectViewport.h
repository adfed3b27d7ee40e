#pragma once
// Gives cameras their viewport from this UI element's rectangle: a camera's picture lies exactly
// where the layout put the element (inside the safe area, following its anchors on any screen
// shape), so a frame and buttons laid out around the element sit around the picture.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class RectViewport : public Behaviour {
 public:
  std::vector<Ref<Camera>> cameras;

  void describe(Describer& d) override;
  void awake() override;
  void onEnable() override { apply(); }
  void lateUpdate() override { apply(); }
  // Sets every camera's viewport now: the element's screen rectangle as fractions of the screen.
  void apply();
};

}  // namespace engine
