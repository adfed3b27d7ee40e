#include "kit/controller/SightFade.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"

namespace kit {

namespace {
// How far from him the ground line of sight stops, and how wide it is.
constexpr float kBesideHim = 1.2f;
constexpr float kGroundRadius = 0.4f;
}  // namespace

void SightFade::addShapesOf(const engine::GameObject& object) {
  object.getComponentsInChildren(renderers_);
  for (engine::ShapeRenderer* r : renderers_)
    if (std::find(inWay_.begin(), inWay_.end(), r) == inWay_.end()) inWay_.push_back(r);
}

void SightFade::addMovers() {
  for (engine::Collider* c : overlapping_)
    if (engine::MovingBody* body = c->movingBody()) addShapesOf(body->gameObject());
}

void SightFade::collect(engine::World& world, const SightFadeSettings& s, const glm::vec3& eye, const glm::vec3& low,
                        const glm::vec3& high, const engine::GameObject* targetObject) {
  inWay_.clear();
  auto* physics = world.system<engine::PhysicsWorld>();
  if (!physics) return;
  engine::QueryFilter filter;
  filter.ignore = targetObject;
  if (s.layers != 0) {
    filter.layerMask = s.layers;
    filter.hitTriggers = true;
    for (const glm::vec3& to : {low, high}) {
      physics->overlapCapsule(eye, to, s.radius, overlapping_, filter);
      for (engine::Collider* c : overlapping_) addShapesOf(c->gameObject());
    }
  }
  if (s.movers) {
    // Solid shapes only: a walker's bump volume reaches well beyond his body.
    filter.layerMask = engine::kAllLayers;
    filter.hitTriggers = false;
    for (const glm::vec3& to : {low, high}) {
      physics->overlapCapsule(eye, to, s.radius, overlapping_, filter);
      addMovers();
    }
    if (s.near > 0.0f) {
      physics->overlapSphere(eye, s.near, overlapping_, filter);
      addMovers();
      // Someone on the ground between the camera and him covers the foreground though the
      // camera looks over his head; people right beside him (handing over a coin) stay.
      glm::vec3 from(eye.x, low.y, eye.z);
      glm::vec3 to = low;
      const float length = glm::length(to - from);
      if (length > kBesideHim + s.radius) {
        to -= (to - from) / length * kBesideHim;
        physics->overlapCapsule(from, to, kGroundRadius, overlapping_, filter);
        addMovers();
      }
    }
  }
}

void SightFade::update(engine::World& world, const SightFadeSettings& s, const glm::vec3& eye, const glm::vec3& low,
                       const glm::vec3& high, const engine::GameObject* targetObject, float dt) {
  if (s.layers == 0 && !s.movers) {
    restore();
    return;
  }
  collect(world, s, eye, low, high, targetObject);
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
