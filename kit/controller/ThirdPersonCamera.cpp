#include "kit/controller/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace kit {

namespace {
float yawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// The signed shortest turn from `from` to `to`, in degrees.
float angleDelta(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }
}  // namespace

void ThirdPersonCamera::describe(engine::Describer& d) {
  d.field("target", target);
  d.field("distance", distance);
  d.field("height", height);
  d.field("minDistance", minDistance);
  d.field("pitch", pitch);
  d.field("minPitch", minPitch);
  d.field("maxPitch", maxPitch);
  d.field("lookSpeed", lookSpeed);
  d.field("smoothing", smoothing);
  d.field("collisionRadius", collisionRadius);
  d.field("lockCamera", lockCamera);
  d.field("lookAxisX", lookAxisX);
  d.field("lookAxisY", lookAxisY);
  d.field("touchAxisX", touchAxisX);
  d.field("touchAxisY", touchAxisY);
}

engine::Transform* ThirdPersonCamera::findTarget() {
  if (!target && world().time().time() >= nextTargetSearch_) {
    // Walking every object is too dear for every frame while there is no player yet.
    nextTargetSearch_ = world().time().time() + 0.5;
    for (engine::GameObject* o : world().objects())
      if (o->activeInHierarchy() && o->compareTag("Player")) {
        target = &o->transform();
        break;
      }
  }
  return target.get();
}

void ThirdPersonCamera::start() { snapBehindTarget(); }

void ThirdPersonCamera::snapBehindTarget() {
  engine::Transform* t = findTarget();
  if (!t) return;
  yaw_ = yawOf(t->forward());
  place(0.0f, true);
}

void ThirdPersonCamera::lateUpdate() {
  engine::Transform* t = findTarget();
  if (!t) return;
  const float dt = world().time().deltaTime();
  if (lockCamera) {
    yaw_ = yawOf(t->forward());
  } else {
    const auto& input = world().input();
    const float x = input.getAxis(lookAxisX) + input.getAxis(touchAxisX);
    const float y = input.getAxis(lookAxisY) + input.getAxis(touchAxisY);
    yaw_ = std::fmod(yaw_ + x * lookSpeed * dt + 360.0f, 360.0f);
    pitch = std::clamp(pitch - y * lookSpeed * dt, minPitch, maxPitch);
  }
  place(dt, !placed_);
}

void ThirdPersonCamera::place(float dt, bool instant) {
  engine::Transform* t = target.get();
  if (!t) return;
  pitch = std::clamp(pitch, minPitch, maxPitch);
  const float follow = (instant || smoothing <= 0.0f) ? 1.0f : 1.0f - std::exp(-smoothing * dt);
  smoothYaw_ += angleDelta(smoothYaw_, yaw_) * follow;
  smoothPitch_ += (pitch - smoothPitch_) * follow;

  const glm::vec3 pivot = t->position() + glm::vec3(0.0f, height, 0.0f);
  const float yr = glm::radians(smoothYaw_);
  const float pr = glm::radians(smoothPitch_);
  // From the pivot back towards the camera: behind the yaw, raised by the pitch.
  const glm::vec3 back(-std::sin(yr) * std::cos(pr), std::sin(pr), -std::cos(yr) * std::cos(pr));

  float wanted = std::max(distance, minDistance);
  if (auto* physics = world().system<engine::PhysicsWorld>()) {
    engine::QueryFilter filter;
    filter.ignore = &t->gameObject();
    if (auto hit = physics->sphereCast(pivot, std::max(collisionRadius, 0.01f), back, wanted, filter))
      wanted = std::max(minDistance, hit->distance);
  }
  // Pulling in for a wall happens at once so the view never passes through it; easing back out
  // is smoothed.
  if (instant || wanted < smoothDistance_) smoothDistance_ = wanted;
  else smoothDistance_ += (wanted - smoothDistance_) * follow;

  transform().setPosition(pivot + back * smoothDistance_);
  transform().lookAt(pivot);
  placed_ = true;
}

}  // namespace kit
