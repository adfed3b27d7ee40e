#include "kit/controller/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace kit {

namespace {
float yawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// The signed shortest turn from `from` to `to`, in degrees.
float angleDelta(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// Seconds the camera takes to move between the orbit and the locked framing.
constexpr float kBlendTime = 0.8f;
// Room kept between the target and the screen's side edge in the locked framing, in degrees.
constexpr float kFitMargin = 4.0f;
// Past a moving collider, a cast starts again this far beyond where it touched it.
constexpr float kSkipPastMover = 0.6f;
constexpr int kMaxSkips = 6;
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
  d.field("sideRoom", sideRoom);
  d.field("maxSideOffset", maxSideOffset);
  d.field("sideProbeHeight", sideProbeHeight);
  d.field("fadeLayers", fadeLayers);
  d.field("fadeAlpha", fadeAlpha);
  d.field("fadeMovers", fadeMovers);
  d.field("fadeNear", fadeNear);
  d.field("fadeTime", fadeTime);
  d.field("sideSpeed", sideSpeed);
  d.field("narrowDistance", narrowDistance);
  d.field("narrowPitch", narrowPitch);
  d.field("narrowLookAhead", narrowLookAhead);
  d.field("lockCamera", lockCamera);
  d.field("lockedView", lockedView);
  d.field("lockedViewOffset", lockedViewOffset);
  d.field("lockedViewTarget", lockedViewTarget);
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
      if (o->activeInTree() && o->hasTag("Player")) {
        target = &o->transform();
        break;
      }
  }
  return target.get();
}

void ThirdPersonCamera::start() { snapBehindTarget(); }

void ThirdPersonCamera::onDisable() { fade_.restore(); }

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

float ThirdPersonCamera::clearance(const glm::vec3& from, const glm::vec3& dir, float maxDistance, float radius) {
  auto* physics = world().system<engine::PhysicsWorld>();
  if (!physics || maxDistance <= 0.0f) return maxDistance;
  engine::QueryFilter filter;
  filter.ignore = target ? &target->gameObject() : nullptr;
  // What fades when in the way (trunks, posts) never pulls the camera in: a thin trunk passing
  // behind him would make it jump in and out.
  filter.layerMask = ~static_cast<std::uint32_t>(fadeLayers);
  float travelled = 0.0f;
  for (int i = 0; i <= kMaxSkips && travelled < maxDistance; ++i) {
    auto hit = physics->sphereCast(from + dir * travelled, radius, dir, maxDistance - travelled, filter);
    if (!hit) return maxDistance;
    if (!hit->collider || !hit->collider->movingBody()) return travelled + hit->distance;
    travelled += hit->distance + kSkipPastMover;
  }
  return maxDistance;
}

float ThirdPersonCamera::narrowness() {
  glm::ivec2 screen = world().app().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return 0.0f;
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  constexpr float kNarrow = 9.0f / 16.0f;
  return std::clamp((1.0f - aspect) / (1.0f - kNarrow), 0.0f, 1.0f);
}

ThirdPersonCamera::View ThirdPersonCamera::orbitView(engine::Transform& t, float follow, bool instant) {
  pitch = std::clamp(pitch, minPitch, maxPitch);
  const float narrow = narrowness();
  const float wantPitch = std::clamp(pitch + narrowPitch * narrow, minPitch, maxPitch);
  const float far = narrowDistance > 0.0f ? distance + (narrowDistance - distance) * narrow : distance;
  smoothYaw_ += angleDelta(smoothYaw_, yaw_) * follow;
  smoothPitch_ += (wantPitch - smoothPitch_) * follow;

  const glm::vec3 pivot = t.position() + glm::vec3(0.0f, height, 0.0f);
  const float yr = glm::radians(smoothYaw_);
  const float pr = glm::radians(smoothPitch_);
  // From the pivot back towards the camera: behind the yaw, raised by the pitch.
  const glm::vec3 back(-std::sin(yr) * std::cos(pr), std::sin(pr), -std::cos(yr) * std::cos(pr));
  const glm::vec3 right(std::cos(yr), 0.0f, -std::sin(yr));
  const float radius = std::max(collisionRadius, 0.01f);

  // Sideways: to the middle of the free room on either side, no further than maxSideOffset.
  // The room is looked for a few steps ahead of him, at the pivot, half-way back and at the
  // camera's spot, so a house front beside him, ahead of him or by the camera all count; it is
  // looked for at sideProbeHeight above his feet, over bins, lamp posts and people.
  float side = 0.0f;
  if (sideRoom > 0.0f && maxSideOffset > 0.0f) {
    const glm::vec3 raise(0.0f, sideProbeHeight - height, 0.0f);
    const glm::vec3 ahead(std::sin(yr), 0.0f, std::cos(yr));
    const float wantBack = std::max(far, minDistance);
    const float back0 = clearance(pivot + raise, back, wantBack, radius);
    const float ahead0 = clearance(pivot + raise, ahead, wantBack * 0.6f, radius) * 0.9f;
    float freeRight = sideRoom;
    float freeLeft = sideRoom;
    const glm::vec3 probes[4] = {pivot + ahead * ahead0, pivot, pivot + back * (back0 * 0.5f),
                                 pivot + back * (back0 * 0.95f)};
    for (const glm::vec3& at : probes) {
      const glm::vec3 from = at + raise;
      freeRight = std::min(freeRight, clearance(from, right, sideRoom, radius));
      freeLeft = std::min(freeLeft, clearance(from, -right, sideRoom, radius));
    }
    // On a narrow (portrait) screen the shift stays small enough to keep him well inside the
    // picture: he stands half the shift off the middle, at most 0.4 of the half width.
    const float reach = std::min(maxSideOffset, 2.0f * far * std::tan(glm::radians(0.4f * halfWidthDegrees())));
    const float wanted = std::clamp((freeRight - freeLeft) * 0.5f, -reach, reach);
    if (instant) {
      smoothSide_ = wanted;
    } else {
      float step = (wanted - smoothSide_) * follow;
      // Turning or sidestepping past a house front changes the room at once; the view follows
      // with a lag instead of swinging over.
      if (sideSpeed > 0.0f) step = std::clamp(step, -sideSpeed * dt_, sideSpeed * dt_);
      smoothSide_ += step;
    }
    // Never eased into a wall that has come closer than the easing.
    smoothSide_ = std::clamp(smoothSide_, -freeLeft, freeRight);
    side = smoothSide_;
  } else {
    smoothSide_ = 0.0f;
  }
  const glm::vec3 eyePivot = pivot + right * side;

  float wanted = std::max(far, minDistance);
  wanted = std::max(minDistance, clearance(eyePivot, back, wanted, radius));
  // Pulling in for a wall happens at once so the view never passes through it; easing back out
  // is smoothed.
  if (instant || wanted < smoothDistance_) smoothDistance_ = wanted;
  else smoothDistance_ += (wanted - smoothDistance_) * follow;

  // Looking half-way between the target and the shifted pivot keeps the target near the middle
  // of the picture while the view turns away from the wall; on a narrow screen it looks ahead
  // of him, down the street.
  const glm::vec3 ahead(std::sin(yr), 0.0f, std::cos(yr));
  return {eyePivot + back * smoothDistance_, pivot + right * (side * 0.5f) + ahead * (narrowLookAhead * narrow)};
}

float ThirdPersonCamera::halfWidthDegrees() {
  float vfov = 60.0f;
  float aspect = 16.0f / 9.0f;
  if (auto* cam = getComponent<engine::Camera>()) {
    vfov = cam->fieldOfView;
    aspect = cam->aspect(world().app().screenSize());
  }
  return glm::degrees(std::atan(std::tan(glm::radians(vfov * 0.5f)) * aspect));
}

ThirdPersonCamera::View ThirdPersonCamera::lockedFraming(engine::Transform& t) {
  const glm::quat facing = t.rotation();
  glm::vec3 eye = t.position() + facing * lockedViewOffset;
  const glm::vec3 look = t.position() + facing * lockedViewTarget;
  const glm::vec3 pivot = t.position() + glm::vec3(0.0f, height, 0.0f);

  // Back away along the line of sight until the pivot is inside the picture's width: a narrow
  // (portrait) screen sees less to the sides.
  glm::vec3 axis = look - eye;
  if (glm::length(axis) > 1e-4f) {
    axis = glm::normalize(axis);
    const float half = halfWidthDegrees() - kFitMargin;
    if (half > 1.0f) {
      const glm::vec3 v = pivot - eye;
      const float along = glm::dot(v, axis);
      const float across = glm::length(v - axis * along);
      const float needed = across / std::tan(glm::radians(half)) - along;
      if (needed > 0.0f) eye -= axis * needed;
    }
  }

  // A wall between the target and the framing's spot brings the camera in front of it.
  glm::vec3 out = eye - pivot;
  const float length = glm::length(out);
  if (length > 1e-4f) {
    out /= length;
    const float free = clearance(pivot, out, length, std::max(collisionRadius, 0.01f));
    if (free < length) eye = pivot + out * std::max(free, std::min(minDistance, length));
  }
  return {eye, look};
}

void ThirdPersonCamera::place(float dt, bool instant) {
  engine::Transform* t = target.get();
  if (!t) return;
  dt_ = dt;
  const float follow = (instant || smoothing <= 0.0f) ? 1.0f : 1.0f - std::exp(-smoothing * dt);
  const float goal = (lockCamera && lockedView) ? 1.0f : 0.0f;
  if (instant || smoothing <= 0.0f) blend_ = goal;
  else if (blend_ < goal) blend_ = std::min(goal, blend_ + dt / kBlendTime);
  else if (blend_ > goal) blend_ = std::max(goal, blend_ - dt / kBlendTime);

  View view;
  if (blend_ >= 1.0f) {
    // The locked framing fills the picture: the orbit and its casts would not show.
    view = lockedFraming(*t);
    orbitSettled_ = false;
  } else {
    // Back from the locked framing, the orbit starts where it would have settled meanwhile.
    const bool settle = !orbitSettled_ && placed_;
    orbitSettled_ = true;
    view = orbitView(*t, settle ? 1.0f : follow, instant || settle);
    if (blend_ > 0.0f) {
      const View locked = lockedFraming(*t);
      const float s = blend_ * blend_ * (3.0f - 2.0f * blend_);
      view.eye += (locked.eye - view.eye) * s;
      view.look += (locked.look - view.look) * s;
    }
  }
  transform().setPosition(view.eye);
  transform().lookAt(view.look);
  SightFadeSettings fade;
  fade.layers = static_cast<std::uint32_t>(fadeLayers);
  fade.movers = fadeMovers;
  fade.alpha = fadeAlpha;
  fade.seconds = instant ? 0.0f : fadeTime;
  fade.radius = std::max(collisionRadius, 0.1f);
  // Never so far that people beside him fade when the camera is pulled in close.
  fade.near = std::min(fadeNear, 0.5f * glm::length(view.eye - (t->position() + glm::vec3(0.0f, height, 0.0f))));
  fade_.update(world(), fade, view.eye, t->position(), t->position() + glm::vec3(0.0f, height, 0.0f),
               &t->gameObject(), dt);
  placed_ = true;
}

}  // namespace kit
