#pragma once
// The map view: keeps its object 50 units above its parent (the map centres on the parent),
// pans it with the virtual axes "Map X" and "Map Y", and steps the orthographic map camera's
// size with the zoom buttons. The camera draws only while the map is shown.
//
// The zoom value stops at its bounds (5 and 50), so presses past a bound are not banked: the
// first press back moves the size again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

class MapCamera : public engine::Behaviour {
 public:
  static constexpr float kHeight = 50.0f;
  static constexpr float kMaxZoom = 50.0f;  // the size is set only below it
  static constexpr float kMinZoom = 5.0f;   // and only above this

  // Set on the scene object.
  engine::Ref<engine::Camera> mapCamera;
  float sensitivity = 1.0f;
  float speed = 0.2f;
  bool smooth = false;

  float x = 0.0f;
  float y = 0.0f;
  glm::vec3 newPosition{0.0f, kHeight, 0.0f};
  float zoomCurretnValue = 0.0f;

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;

  // Bound to the map controls.
  void ShowMap();
  void CloseMap();
  void FindCurrentLocation();
  void ZoomIn();
  void ZoomOut();
};

}  // namespace game
