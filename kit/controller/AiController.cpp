#include "kit/controller/AiController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"
#include "kit/controller/ThirdPersonController.h"

namespace kit {

namespace {
// Looking the player up walks every object; a few times a second is plenty for a pedestrian.
constexpr double kPlayerSearchInterval = 0.5;
// How far, and how long, a walker goes on the ground it last found before probing again.
constexpr float kReprobeDistance = 0.25f;
constexpr double kReprobeInterval = 0.5;

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(b.x - a.x, 0.0f, b.z - a.z));
}
}  // namespace

void AiController::describe(engine::Describer& d) {
  d.field("waypoints", waypoints);
  d.field("patrolSpeed", patrolSpeed);
  d.field("chaseSpeed", chaseSpeed);
  d.field("waypointReachDistance", waypointReachDistance);
  d.field("minDetectDistance", minDetectDistance);
  d.field("maxDetectDistance", maxDetectDistance);
  d.field("loseTargetDistance", loseTargetDistance);
  d.field("fieldOfView", fieldOfView);
  d.field("aggressiveAtFirstSight", aggressiveAtFirstSight);
  d.field("attackDistance", attackDistance);
  d.field("attackDamage", attackDamage);
  d.field("attackCooldown", attackCooldown);
  d.field("turnSpeed", turnSpeed);
  d.field("gravity", gravity);
  d.field("targetTag", targetTag);
  d.field("onAttack", onAttack);
  d.op("alert", &AiController::alert);
}

void AiController::awake() {
  if (!getComponent<engine::MovingBody>()) gameObject().addComponent<engine::MovingBody>();
  if (!getComponent<engine::CapsuleCollider>()) {
    auto& capsule = gameObject().addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
  }
}

void AiController::alert(engine::Ref<engine::GameObject> target) {
  if (!target) {
    world().log().error("AiController on '" + name() + "': alert without a target");
    return;
  }
  if (target.get() == &gameObject()) {
    world().log().error("AiController on '" + name() + "': cannot hunt itself");
    return;
  }
  target_ = target;
  state_ = State::Chase;
}

engine::GameObject* AiController::findPlayer() {
  if (player_ && player_->activeInTree()) return player_.get();
  const double now = world().time().time();
  if (now < nextPlayerSearch_) return nullptr;
  nextPlayerSearch_ = now + kPlayerSearchInterval;
  player_.reset();
  for (engine::GameObject* o : world().objects())
    if (o != &gameObject() && o->activeInTree() && o->hasTag(targetTag)) {
      player_ = o;
      break;
    }
  return player_.get();
}

bool AiController::canSee(const engine::GameObject& other) const {
  const glm::vec3 self = transform().position();
  const glm::vec3 there = other.transform().position();
  const float distance = glm::length(there - self);
  if (distance <= minDetectDistance) return true;
  if (distance > maxDetectDistance) return false;
  glm::vec3 to = there - self;
  to.y = 0.0f;
  if (glm::length(to) < 1e-4f) return true;
  glm::vec3 f = transform().forward();
  f.y = 0.0f;
  if (glm::length(f) < 1e-4f) return true;
  const float cosAngle = glm::dot(glm::normalize(to), glm::normalize(f));
  return cosAngle >= std::cos(glm::radians(std::clamp(fieldOfView, 0.0f, 360.0f) * 0.5f));
}

void AiController::update() {
  const float dt = world().time().deltaTime();
  seesTarget_ = false;
  if (engine::GameObject* player = findPlayer()) {
    const auto* character = player->getComponent<ThirdPersonController>();
    const bool alive = !character || !character->isDead();
    seesTarget_ = alive && canSee(*player);
    if (seesTarget_ && state_ == State::Patrol && aggressiveAtFirstSight) {
      target_ = player;
      state_ = State::Chase;
    }
  }
  if (state_ == State::Chase) chase(dt);
  else patrol(dt);
}

void AiController::loseTarget() {
  target_.reset();
  state_ = State::Patrol;
}

void AiController::patrol(float dt) {
  if (waypoints.empty()) {
    walkTowards(transform().position(), 0.0f, dt, 0.0f);
    return;
  }
  waypoint_ %= waypoints.size();
  // A waypoint whose object has gone is passed over.
  for (std::size_t tries = 0; tries < waypoints.size() && !waypoints[waypoint_]; ++tries)
    waypoint_ = (waypoint_ + 1) % waypoints.size();
  if (!waypoints[waypoint_]) return;
  const float left = walkTowards(waypoints[waypoint_]->position(), patrolSpeed, dt, 0.0f);
  if (left <= waypointReachDistance) waypoint_ = (waypoint_ + 1) % waypoints.size();
}

void AiController::chase(float dt) {
  engine::GameObject* target = target_.get();
  auto* character = target ? target->getComponent<ThirdPersonController>() : nullptr;
  if (!target || !target->activeInTree() || (character && character->isDead())) {
    loseTarget();
    patrol(dt);
    return;
  }
  const glm::vec3 there = target->transform().position();
  if (glm::length(there - transform().position()) > loseTargetDistance) {
    loseTarget();
    patrol(dt);
    return;
  }
  const float left = walkTowards(there, chaseSpeed, dt, attackDistance * 0.8f);
  if (left <= attackDistance && world().time().time() >= nextAttack_) {
    nextAttack_ = world().time().time() + attackCooldown;
    if (character) character->takeDamage(attackDamage);
    onAttack.invoke(engine::Value(engine::Ref<engine::GameObject>(target)));
  }
}

float AiController::walkTowards(const glm::vec3& point, float speed, float dt, float stopAt) {
  glm::vec3 feet = transform().position();
  glm::vec3 to(point.x - feet.x, 0.0f, point.z - feet.z);
  float left = glm::length(to);
  glm::vec3 step{0.0f};
  if (left > stopAt && left > 1e-4f && speed > 0.0f) {
    const glm::vec3 dir = to / left;
    turnTowards(transform(), dir, turnSpeed, dt);
    step = dir * std::min(speed * dt, left - stopAt);
  }
  auto* physics = world().system<engine::PhysicsWorld>();
  if (physics) {
    // Queries see others where the last sync left them (at most a frame old): syncing for every
    // walker would cost the whole city each time.
    const CharacterBody body = bodyOf(getComponent<engine::CapsuleCollider>(), transform());
    if (step.x != 0.0f || step.z != 0.0f) feet = slideMove(*physics, gameObject(), body, feet, step, motor_).position;
    // The ground is looked for again after a short walk, when not standing on it, or twice a
    // second; in between, flat pavement stays where the last probe found it.
    const double now = world().time().time();
    if (!vertical_.grounded || !probed_ || flatDistance(feet, probedAt_) > kReprobeDistance || now >= nextProbe_) {
      ground_ = groundHeight(*physics, gameObject(), body, feet, motor_);
      probed_ = true;
      probedAt_ = feet;
      nextProbe_ = now + kReprobeInterval;
    }
    feet.y = settleOnGround(ground_, feet.y, dt, gravity, 0.3f, vertical_);
  } else {
    feet += step;
  }
  transform().setPosition(feet);
  return flatDistance(feet, point);
}

}  // namespace kit
