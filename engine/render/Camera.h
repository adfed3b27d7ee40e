#pragma once
// A view into the scene. Cameras draw in depth order (lowest first) into their normalized
// viewport rectangle, so a map camera with a higher depth and a small rectangle draws over the
// main view. Camera space follows the engine: +x right, +y up, +z forward (into the screen).
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class World;

enum class Projection : int { Perspective, Orthographic };
// What happens to the camera's rectangle before it draws.
enum class ClearMode : int { SolidColor, DepthOnly, Nothing };

class Camera : public Behaviour {
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;       // vertical, in degrees
  float viewHalfHeight = 5.0f;   // half the visible height, in world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  // x, y (from the bottom left), width, height, as fractions of the screen.
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  ClearMode clearMode = ClearMode::SolidColor;
  Color backgroundColor = Color::fromBytes(0x9d, 0xb8, 0xcf);
  // Bit i set: objects on layer i are drawn.
  int drawnLayers = -1;

  void describe(Describer& d) override;

  bool orthographic() const { return projection == Projection::Orthographic; }
  void setOrthographic(bool on) { projection = on ? Projection::Orthographic : Projection::Perspective; }

  // The viewport rectangle in pixels (x, y from the bottom left, width, height) on a screen of
  // this size; the rectangle is clipped to the screen.
  glm::vec4 pixelRect(glm::ivec2 screen) const;
  glm::vec4 pixelRect() const;  // on the application's screen
  float aspect(glm::ivec2 screen) const;

  // World to camera space: the camera's position and rotation, ignoring scale.
  glm::mat4 viewMatrix() const;
  // Camera space to clip space (depth -1..1) for a viewport of this aspect.
  glm::mat4 projectionMatrix(float aspect) const;

  // x, y from 0 to 1 across the camera's viewport (outside that range when off it), z the
  // distance in front of the camera in world units (negative behind it).
  glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 worldToViewportPoint(const glm::vec3& world, glm::ivec2 screen) const;
  // The same point in screen pixels from the bottom left; z as above.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;

  // The camera tagged "MainCamera" (enabled, on an active object), else the enabled camera with
  // the lowest depth; nullptr when there is none.
  static Camera* main(const World& world);
  // Every enabled camera on an active object, in drawing order (depth, then creation order).
  static std::vector<Camera*> drawOrder(const World& world);
};

}  // namespace engine
