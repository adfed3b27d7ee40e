/*
 * Walks an object from point to point and carries leftover distance past each point it reaches, so
 * speed does not depend on where frames fall. start() places the object and picks the first
 * target. update() turns speed into a distance for advance(), which asks stepTarget() for the next
 * index and face() for the heading. target_ and direction_ hold the place in the list; finished_
 * ends all movement and is not cleared once set.
 */
#include "kit/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kit {

void PathFollower::describe(engine::Describer& d) {
  d.field("waypoints", waypoints);
  d.field("points", points);
  d.field("speed", speed);
  d.enumField("endMode", endMode, {{"Stop", 0}, {"Loop", 1}, {"PingPong", 2}});
  d.field("faceDirection", faceDirection);
  d.field("turnSpeed", turnSpeed);
  d.field("startAtFirstPoint", startAtFirstPoint);
  d.field("startPaused", startPaused);
  d.op("Pause", &PathFollower::pause);
  d.op("Resume", &PathFollower::resume);
}

std::size_t PathFollower::pointCount() const { return waypoints.empty() ? points.size() : waypoints.size(); }

glm::vec3 PathFollower::pointAt(std::size_t i) const {
  if (waypoints.empty()) return points.at(i);
  const engine::Transform* t = waypoints.at(i).get();
  // A destroyed waypoint holds the object where it is rather than sending it to the origin.
  return t ? t->position() : transform().position();
}

void PathFollower::start() {
  paused_ = startPaused;
  for (std::size_t i = 0; i < waypoints.size(); ++i)
    if (!waypoints[i])
      world().log().error("PathFollower on '" + gameObject().name() + "': waypoint " + std::to_string(i) +
                          " is empty");
  if (pointCount() == 0) {
    world().log().error("PathFollower on '" + gameObject().name() + "' has no waypoints");
    finished_ = true;
    return;
  }
  target_ = 0;
  direction_ = 1;
  if (startAtFirstPoint) {
    transform().setPosition(pointAt(0));
    // The object already stands on point 0, so the target moves on to point 1. A path of one point
    // ends here.
    if (!stepTarget()) finished_ = true;
    // A dt of 0 makes face() snap to the heading, whatever turnSpeed is.
    if (faceDirection && !finished_) face(pointAt(target_) - transform().position(), 0.0f);
  }
}

bool PathFollower::stepTarget() {
  const std::size_t n = pointCount();
  if (n < 2) return false;
  switch (endMode) {
    case EndMode::Stop:
      if (target_ + 1 >= n) return false;
      ++target_;
      return true;
    case EndMode::Loop:
      target_ = (target_ + 1) % n;
      return true;
    case EndMode::PingPong:
      // Turning happens before the step, so an end point is visited once: three points give
      // targets 0, 1, 2, 1, 0, 1.
      if ((direction_ > 0 && target_ + 1 >= n) || (direction_ < 0 && target_ == 0)) direction_ = -direction_;
      target_ = static_cast<std::size_t>(static_cast<long>(target_) + direction_);
      return true;
  }
  return false;
}

void PathFollower::advance(float distance) {
  if (finished_ || pointCount() == 0) return;
  engine::Transform& tr = transform();
  glm::vec3 pos = tr.position();
  glm::vec3 travel(0.0f);
  // A guard against a path whose waypoints all sit on one spot.
  for (std::size_t guard = 0; distance > 0.0f && guard < 4 * pointCount() + 4; ++guard) {
    const glm::vec3 goal = pointAt(target_);
    const glm::vec3 toGoal = goal - pos;
    const float left = glm::length(toGoal);
    // With distance 5 and points 3 and then 4 away, the first pass uses 3 and the second stops 2
    // along the next leg, keeping its target.
    if (left > distance) {
      travel = toGoal / left;
      pos += travel * distance;
      distance = 0.0f;
      break;
    }
    // A leg of no length keeps the previous travel direction and avoids dividing by zero.
    if (left > 0.0f) travel = toGoal / left;
    pos = goal;
    distance -= left;
    if (!stepTarget()) {
      finished_ = true;
      break;
    }
  }
  tr.setPosition(pos);
  if (faceDirection && glm::length(travel) > 0.0f) face(travel, world().time().deltaTime());
}

void PathFollower::face(const glm::vec3& travel, float dt) {
  // Stay upright: only the heading follows the path, so slopes do not tip the object.
  glm::vec3 flat(travel.x, 0.0f, travel.z);
  // Vertical travel has no heading, so the object keeps its rotation.
  if (glm::length(flat) < 1e-5f) return;
  flat = glm::normalize(flat);
  // Yaw 0 looks along +z, and travel along +x gives 90 degrees.
  const float yaw = glm::degrees(std::atan2(flat.x, flat.z));
  const glm::quat wanted = engine::quatFromEuler(glm::vec3(0.0f, yaw, 0.0f));
  engine::Transform& tr = transform();
  if (turnSpeed <= 0.0f || dt <= 0.0f) {
    tr.setRotation(wanted);
    return;
  }
  const glm::quat now = tr.rotation();
  // A quaternion and its negative are the same rotation, hence abs; the clamp keeps rounding from
  // pushing acos out of its range.
  const float cosAngle = std::clamp(std::abs(glm::dot(now, wanted)), 0.0f, 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(cosAngle));
  const float step = turnSpeed * dt;
  // At 180 degrees per second and a dt of 1/60 the step is 3 degrees, so a 90 degree turn covers
  // 1/30 of the way. The comparison also keeps a zero angle out of the division.
  tr.setRotation(angle <= step ? wanted : glm::slerp(now, wanted, step / angle));
}

void PathFollower::update() {
  if (paused_ || finished_) return;
  advance(speed * world().time().deltaTime());
}

}  // namespace kit
