/*
 * Turns a camera's settings and pose into a pixel rectangle, matrices and projected points, and
 * picks which cameras draw and in what order. A world point goes through the view matrix, a
 * projection whose aspect comes from the pixel rectangle, the divide by w, and last the
 * rectangle's offset and size. Results are worked out again on each call, so they follow the
 * current fields and transform.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void Camera::describe(Describer& d) {
  d.enumField("projection", projection, {{"Perspective", 0}, {"Orthographic", 1}});
  d.field("fieldOfView", fieldOfView);
  d.field("viewHalfHeight", viewHalfHeight);
  d.field("nearClip", nearClip);
  d.field("farClip", farClip);
  d.field("depth", depth);
  d.field("viewportX", viewportRect.x);
  d.field("viewportY", viewportRect.y);
  d.field("viewportWidth", viewportRect.z);
  d.field("viewportHeight", viewportRect.w);
  d.enumField("clearMode", clearMode, {{"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2}});
  d.field("backgroundColor", backgroundColor);
  d.field("drawnLayers", drawnLayers);
}

// Both edges are clamped before the size is taken, so a rectangle hanging off the screen is cut,
// not shifted: x -0.25 with width 0.5 on 800 pixels runs from 0 to 200.
glm::vec4 Camera::pixelRect(glm::ivec2 screen) const {
  const float w = static_cast<float>(std::max(screen.x, 1));
  const float h = static_cast<float>(std::max(screen.y, 1));
  const float x0 = std::clamp(viewportRect.x, 0.0f, 1.0f) * w;
  const float y0 = std::clamp(viewportRect.y, 0.0f, 1.0f) * h;
  const float x1 = std::clamp(viewportRect.x + viewportRect.z, 0.0f, 1.0f) * w;
  const float y1 = std::clamp(viewportRect.y + viewportRect.w, 0.0f, 1.0f) * h;
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

glm::vec4 Camera::pixelRect() const { return pixelRect(world().app().screenSize()); }

float Camera::aspect(glm::ivec2 screen) const {
  const glm::vec4 r = pixelRect(screen);
  // A rectangle with no height has no ratio, so 1 stands in.
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// Scale is left out of the pose, so a scaled object does not distort the view.
glm::mat4 Camera::viewMatrix() const {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
  // Equal planes would divide by zero in either matrix, and a near plane at zero would flatten
  // perspective depth.
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n + 1e-3f);
  const float a = aspectRatio > 0.0f ? aspectRatio : 1.0f;
  if (orthographic()) {
    const float h = std::max(viewHalfHeight, 1e-4f);
    return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
  }
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  return glm::perspectiveLH_NO(fov, a, n, f);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
  return worldToViewportPoint(world, this->world().app().screenSize());
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, glm::ivec2 screen) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(aspect(screen)) * view;
  // Like the usual engines, a point behind a perspective camera is divided all the same (and so
  // comes out mirrored); callers tell it apart by its negative z.
  float w = clip.w;
  // A point level with a perspective camera has w near 0; the nudge keeps the sign, so the point
  // stays on its side.
  if (std::abs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return worldToScreenPoint(world, this->world().app().screenSize());
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
  const glm::vec3 v = worldToViewportPoint(world, screen);
  const glm::vec4 r = pixelRect(screen);
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

std::vector<Camera*> Camera::drawOrder(const World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.findObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order the world lists them in.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

// The tagged camera with the lowest depth wins, then the first one drawn; null when no camera is
// enabled.
Camera* Camera::main(const World& world) {
  const std::vector<Camera*> cams = drawOrder(world);
  for (Camera* c : cams)
    if (c->gameObject().hasTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
