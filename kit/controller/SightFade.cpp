#include "kit/controller/SightFade.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "kit/controller/CrowdGrid.h"

namespace kit {

namespace {
// How far from him the ground line of sight stops, how wide it is (beyond the body), and how
// far a query reaches round it.
constexpr float kBesideHim = 1.2f;
constexpr float kGroundRadius = 0.4f;
constexpr float kCarHalfWidth = 1.2f;
constexpr float kWide = kCarHalfWidth + kGroundRadius;

// The distance on the ground plane from p to the segment from a to b.
float flatDistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec2 q(p.x, p.z), from(a.x, a.z), along(b.x - a.x, b.z - a.z);
  const float length2 = glm::dot(along, along);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(q - from, along) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(q - (from + along * t));
}
}  // namespace

void SightFade::addShapesOf(const engine::GameObject& object) {
  object.getComponentsInChildren(renderers_);
  for (engine::ShapeRenderer* r : renderers_)
    if (std::find(inWay_.begin(), inWay_.end(), r) == inWay_.end()) inWay_.push_back(r);
}

void SightFade::collect(engine::World& world, const SightFadeSettings& s, const glm::vec3& eye, const glm::vec3& feet,
                        const glm::vec3& look, const engine::GameObject* targetObject) {
  inWay_.clear();
  auto* physics = world.system<engine::PhysicsWorld>();
  if (s.layers != 0 && physics) {
    engine::QueryFilter filter;
    filter.ignore = targetObject;
    filter.layerMask = s.layers;
    filter.hitTriggers = true;
    physics->overlapCapsule(eye, look, s.radius, overlapping_, filter);
    for (engine::Collider* c : overlapping_) addShapesOf(c->gameObject());
  }
  const auto* crowd = world.system<CrowdGrid>();
  if (!s.movers || !crowd) return;
  // On the ground from under the eye towards his feet, stopping short of him.
  const glm::vec3 from(eye.x, feet.y, eye.z);
  glm::vec3 to = feet;
  const glm::vec2 span(to.x - from.x, to.z - from.z);
  const float length = glm::length(span);
  if (length > kBesideHim) to -= glm::vec3(span.x, 0.0f, span.y) / length * kBesideHim;
  else to = from;
  const glm::vec3 middle = (from + to) * 0.5f;
  const float reach = 0.5f * glm::length(glm::vec2(to.x - from.x, to.z - from.z)) + std::max(s.near, kWide);
  crowd->forEachNear(middle, reach, [&](const CrowdMember& m) {
    if (m.object == targetObject || !m.object) return;
    // A car's radius is only a bound; its body is about this wide.
    const float body = m.outlined ? m.radius : kCarHalfWidth;
    const bool onTheWay = flatDistanceToSegment(m.feet, from, to) < body + kGroundRadius;
    const bool byTheEye = glm::length(glm::vec2(m.feet.x - eye.x, m.feet.z - eye.z)) < s.near + body;
    if (onTheWay || byTheEye) addShapesOf(*m.object);
  });
}

void SightFade::update(engine::World& world, const SightFadeSettings& s, const glm::vec3& eye, const glm::vec3& feet,
                       const glm::vec3& look, const engine::GameObject* targetObject, float dt) {
  if (s.layers == 0 && !s.movers) {
    restore();
    return;
  }
  collect(world, s, eye, feet, look, targetObject);
  for (Faded& f : faded_) f.inWay = false;
  for (engine::ShapeRenderer* r : inWay_) {
    auto known = std::find_if(faded_.begin(), faded_.end(), [r](const Faded& f) { return f.renderer.get() == r; });
    if (known == faded_.end()) faded_.push_back({r, r->color.a, true});
    else known->inWay = true;
  }
  // Each shape moves towards its goal by the share of the whole fade that this frame is.
  std::erase_if(faded_, [&](Faded& f) {
    engine::ShapeRenderer* r = f.renderer.get();
    if (!r) return true;
    const float goal = f.inWay ? std::min(f.own, s.alpha) : f.own;
    const float span = std::max(f.own - s.alpha, 0.0f);
    const float step = s.seconds > 0.0f ? span * dt / s.seconds : 1.0f;
    float& a = r->color.a;
    a = a > goal ? std::max(goal, a - step) : std::min(goal, a + step);
    return !f.inWay && a >= f.own;
  });
}

void SightFade::restore() {
  for (Faded& f : faded_)
    if (engine::ShapeRenderer* r = f.renderer.get()) r->color.a = f.own;
  faded_.clear();
}

}  // namespace kit
