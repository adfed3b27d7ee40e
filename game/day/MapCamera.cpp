/*
 * Adds pan input to x and y each frame and places the object from those sums, while zooming
 * changes only the camera's size. ShowMap and FindCurrentLocation both zero the sums, so later
 * updates bring the object back over its parent.
 */
#include "game/day/MapCamera.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

void MapCamera::describe(engine::Describer& d) {
  d.field("mapCamera", mapCamera, engine::kRequired);
  d.field("sensitivity", sensitivity);
  d.field("speed", speed);
  d.field("smooth", smooth);
  d.op("ShowMap", &MapCamera::ShowMap);
  d.op("CloseMap", &MapCamera::CloseMap);
  d.op("FindCurrentLocation", &MapCamera::FindCurrentLocation);
  d.op("ZoomIn", &MapCamera::ZoomIn);
  d.op("ZoomOut", &MapCamera::ZoomOut);
}

void MapCamera::start() {
  transform().setLocalPosition({0.0f, kHeight, 0.0f});
  zoomCurretnValue = mapCamera->viewHalfHeight;
}

void MapCamera::update() {
  engine::Input& input = world().input();
  x += input.getAxis("Map X") * sensitivity;
  y += input.getAxis("Map Y") * sensitivity;
  newPosition = {y, kHeight, -x};
  engine::Transform& self = transform();
  // With smoothing, each frame covers a fixed share of the remaining gap: at speed 0.2 a gap of 10
  // shrinks to 8, then to 6.4.
  if (smooth) self.setLocalPosition(glm::mix(self.localPosition(), newPosition, std::clamp(speed, 0.0f, 1.0f)));
  else self.setLocalPosition(newPosition);
}

void MapCamera::ShowMap() {
  mapCamera->setEnabled(true);
  x = 0.0f;
  y = 0.0f;
}

void MapCamera::CloseMap() {
  mapCamera->setEnabled(false);
}

void MapCamera::FindCurrentLocation() {
  x = 0.0f;
  y = 0.0f;
}

void MapCamera::ZoomIn() {
  zoomCurretnValue = std::min(zoomCurretnValue + 1.0f, kMaxZoom);
  if (zoomCurretnValue < kMaxZoom) mapCamera->viewHalfHeight = zoomCurretnValue;
}

void MapCamera::ZoomOut() {
  zoomCurretnValue = std::max(zoomCurretnValue - 1.0f, kMinZoom);
  // From 6 the step reaches 5, which is stored but not applied, so the camera stays at 6.
  if (zoomCurretnValue > kMinZoom) mapCamera->viewHalfHeight = zoomCurretnValue;
}

}  // namespace game
