#include "kit/controller/CharacterMotor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace kit {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr std::size_t kMaxPushOuts = 16;

glm::vec3 horizontal(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// The sweep capsule stands stepOffset above the feet so the floor (and kerbs lower than that)
// never stops a horizontal move; the ground probe handles them.
struct SweepCapsule {
  glm::vec3 bottom;
  glm::vec3 top;
  float radius;
};

SweepCapsule sweepCapsule(const CharacterBody& body, const glm::vec3& feet, const MotorSettings& s) {
  const float r = body.radius;
  glm::vec3 bottom = feet + kUp * (r + s.stepOffset);
  glm::vec3 top = feet + kUp * std::max(body.height - r, r + s.stepOffset);
  return {bottom, top, r};
}

}  // namespace

CharacterBody bodyOf(const engine::CapsuleCollider* collider, const engine::Transform& transform) {
  CharacterBody body;
  if (!collider) return body;
  const glm::vec3 scale = glm::abs(transform.worldScale());
  body.radius = std::max(0.01f, collider->radius * std::max(scale.x, scale.z));
  // The capsule's top above the feet: its centre's height plus half its length.
  const float top = (collider->center.y + collider->height * 0.5f) * scale.y;
  body.height = std::max(top, 2.0f * body.radius);
  return body;
}

SlideResult slideMove(engine::PhysicsWorld& physics, const engine::GameObject& self, const CharacterBody& body,
                      const glm::vec3& feet, const glm::vec3& move, const MotorSettings& settings) {
  engine::QueryFilter filter;
  filter.ignore = &self;
  SlideResult result;
  glm::vec3 pos = feet;

  // Nothing within the move's reach (the capsule grown by the move and the skin holds every
  // place the sweep could touch): no push-out and no hit are possible, so one overlap test
  // stands in for the casts. A walker on open pavement pays only this.
  glm::vec3 remaining = horizontal(move);
  {
    const float reach = glm::length(remaining) + settings.skin;
    const SweepCapsule c = sweepCapsule(body, pos, settings);
    if (!physics.checkCapsule(c.bottom, c.top, c.radius + reach, filter)) {
      result.position = pos + remaining;
      return result;
    }
  }

  {
    // Pushed out of the oldest few it overlaps; more than that at once is a crowd that the next
    // frames sort out.
    std::array<engine::Penetration, kMaxPushOuts> overlaps;
    const SweepCapsule c = sweepCapsule(body, pos, settings);
    const std::size_t n = physics.capsulePenetrations(c.bottom, c.top, c.radius, overlaps, filter);
    for (std::size_t i = 0; i < std::min(n, overlaps.size()); ++i) {
      const engine::Penetration& p = overlaps[i];
      const glm::vec3 push = horizontal(p.direction * (p.depth + settings.skin));
      if (std::isfinite(push.x) && std::isfinite(push.z)) pos += push;
    }
  }

  for (int i = 0; i < settings.slideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-5f) break;
    const glm::vec3 dir = remaining / length;
    const SweepCapsule c = sweepCapsule(body, pos, settings);
    auto hit = physics.capsuleCast(c.bottom, c.top, c.radius, dir, length + settings.skin, filter);
    if (!hit) {
      pos += remaining;
      break;
    }
    result.blocked = true;
    const float travel = std::clamp(hit->distance - settings.skin, 0.0f, length);
    pos += dir * travel;
    const glm::vec3 rest = dir * (length - travel);
    glm::vec3 normal = horizontal(hit->normal);
    const float nl = glm::length(normal);
    if (nl < 1e-4f) break;  // a floor or ceiling edge: nothing to slide along
    normal /= nl;
    remaining = rest - normal * glm::dot(rest, normal);
    // Sliding must never lead back into the surface just hit.
    if (glm::dot(remaining, dir) < 0.0f) break;
  }
  result.position = pos;
  return result;
}

std::optional<float> groundHeight(engine::PhysicsWorld& physics, const engine::GameObject& self,
                                  const CharacterBody& body, const glm::vec3& feet,
                                  const MotorSettings& settings) {
  engine::QueryFilter filter;
  filter.ignore = &self;
  // A slightly thinner probe than the body, so a wall the character stands flush against is not
  // taken for ground.
  const float r = body.radius * 0.9f;
  const glm::vec3 origin = feet + kUp * (r + settings.stepOffset);
  auto hit = physics.sphereCast(origin, r, -kUp, settings.groundProbe + settings.stepOffset, filter);
  if (!hit) return std::nullopt;
  // The sphere's lowest point where it came to rest.
  return origin.y - hit->distance - r;
}

float settleOnGround(std::optional<float> ground, float feetY, float dt, float gravity, float snap,
                     VerticalState& state) {
  if (!ground) {
    state.velocity = 0.0f;
    state.grounded = false;
    return feetY;
  }
  if (state.velocity <= 0.0f && feetY - *ground <= snap) {
    state.velocity = 0.0f;
    state.grounded = true;
    return *ground;
  }
  state.velocity -= gravity * dt;
  float y = feetY + state.velocity * dt;
  if (y <= *ground) {
    y = *ground;
    state.velocity = 0.0f;
    state.grounded = true;
  } else {
    state.grounded = false;
  }
  return y;
}

void turnTowards(engine::Transform& transform, const glm::vec3& direction, float turnSpeed, float dt,
                 float tolerance) {
  if (direction.x == 0.0f && direction.z == 0.0f) return;
  const glm::vec3 f = transform.forward();
  const float current = glm::degrees(std::atan2(f.x, f.z));
  const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
  const float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
  // Already upright and facing that way (a walk along a straight side): nothing to set.
  if (std::fabs(delta) < tolerance && std::fabs(f.y) < 1e-4f) return;
  float yaw = wanted;
  if (turnSpeed > 0.0f) {
    const float step = turnSpeed * dt;
    if (std::fabs(delta) > step) yaw = current + (delta > 0.0f ? step : -step);
  }
  const float r = glm::radians(yaw);
  // A turn about +y: no need to know where it stands, as looking at a point would.
  transform.setRotation(glm::angleAxis(r, kUp));
}

}  // namespace kit
