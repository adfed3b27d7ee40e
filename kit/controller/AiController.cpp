#include "kit/controller/AiController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"
#include "kit/controller/CrowdGrid.h"
#include "kit/controller/ThirdPersonController.h"

namespace kit {

namespace {
// Looking the player up walks every object; a few times a second is plenty for a pedestrian.
constexpr double kPlayerSearchInterval = 0.5;
// How far, and how long, a walker goes on the ground it last found before probing again.
constexpr float kReprobeDistance = 0.25f;
constexpr double kReprobeInterval = 0.5;
// Giving way: the room kept beside someone being passed, how fast a gap closes up to followGap,
// the least pace worth following (anyone slower is passed), how much longer the way round on the
// right may be and still be taken, and how far and how fast a walker steps aside.
constexpr float kPassMargin = 0.3f;
constexpr float kCloseUpRate = 1.0f;
constexpr float kFollowPace = 0.2f;
constexpr float kKeepRight = 0.3f;
constexpr float kMaxSideOffset = 1.2f;
constexpr float kSideSpeed = 0.6f;
constexpr float kSideEase = 0.5f;
// The crowd is searched this much beyond lookAhead and the walker's own radius: the others' size.
constexpr float kOthersReach = 1.0f;
// A walker stepping aside sways its heading a little every frame; less than this (degrees) is not
// worth turning it for.
constexpr float kFacingTolerance = 1.0f;
// A walker that found nothing static within kClearRoom of its capsule goes on that far without
// asking the physics again, for at most kClearFor seconds, as long as the crowd shows no body
// near (kBodyMargin covers how far others move in a frame). Where the room is not clear it asks
// again after kClearRetry.
constexpr float kClearRoom = 0.2f;
constexpr double kClearFor = 0.5;
constexpr double kClearRetry = 0.25;
constexpr float kBodyMargin = 0.1f;
// How far from the line between two waypoints a walker still counts as on it.
constexpr float kOnLine = 3.0f;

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
  d.field("giveWay", giveWay);
  d.field("followGap", followGap);
  d.field("lookAhead", lookAhead);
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
  crowd_ = &installCrowdGrid(world());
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
  route_.clear();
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

bool AiController::lastPlace(glm::vec3& feet, float& radius) const {
  if (!placed_ || !enabled()) return false;
  feet = feet_;
  radius = radius_;
  return true;
}

bool AiController::canSee(const engine::GameObject& other, const glm::vec3& self) const {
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
  // Where it stands, looked up once: the parent chain makes each look-up cost.
  const glm::vec3 before = transform().position();
  feet_ = before;
  seesTarget_ = false;
  if (engine::GameObject* player = findPlayer()) {
    const auto* character = player->getComponent<ThirdPersonController>();
    const bool alive = !character || !character->isDead();
    seesTarget_ = alive && canSee(*player, before);
    if (seesTarget_ && state_ == State::Patrol && aggressiveAtFirstSight) {
      target_ = player;
      state_ = State::Chase;
      route_.clear();
    }
  }
  if (state_ == State::Chase) chase(dt);
  else patrol(dt);
  velocity_ = dt > 0.0f ? (feet_ - before) / dt : glm::vec3(0.0f);
  velocity_.y = 0.0f;
  if (!placed_) radius_ = bodyOf(getComponent<engine::CapsuleCollider>(), transform()).radius;
  placed_ = true;
}

void AiController::loseTarget() {
  target_.reset();
  route_.clear();
  state_ = State::Patrol;
}

void AiController::patrol(float dt) {
  if (waypoints.empty()) {
    walkTowards(feet_, 0.0f, dt, 0.0f);
    return;
  }
  waypoint_ %= waypoints.size();
  // A waypoint whose object has gone is passed over.
  for (std::size_t tries = 0; tries < waypoints.size() && !waypoints[waypoint_]; ++tries)
    waypoint_ = (waypoint_ + 1) % waypoints.size();
  if (!waypoints[waypoint_]) return;
  const glm::vec3 to = waypoints[waypoint_]->position();
  // Giving way, it keeps to the line from the waypoint before, so that it comes back to its way
  // after passing someone; far off that line (the start, the end of a chase) it heads straight
  // for the waypoint.
  std::optional<Line> line;
  if (giveWay && waypoints.size() > 1) {
    const auto& before = waypoints[(waypoint_ + waypoints.size() - 1) % waypoints.size()];
    if (before) {
      const glm::vec3 from = before->position();
      const glm::vec3 seg(to.x - from.x, 0.0f, to.z - from.z);
      const float length = glm::length(seg);
      if (length > 1e-3f) {
        Line l;
        l.dir = seg / length;
        const glm::vec3 rel(feet_.x - from.x, 0.0f, feet_.z - from.z);
        l.lateral = glm::dot(rel, glm::vec3(l.dir.z, 0.0f, -l.dir.x));
        l.left = length - glm::dot(rel, l.dir);
        if (std::fabs(l.lateral) <= kOnLine && l.left <= length + kOnLine) line = l;
      }
    }
  }
  const float left = walkTowards(to, patrolSpeed, dt, 0.0f, giveWay, line ? &*line : nullptr);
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
  if (glm::length(there - feet_) > loseTargetDistance) {
    loseTarget();
    patrol(dt);
    return;
  }
  // Round the houses when they stand in the way; the last stretch straight at him.
  const float stopAt = attackDistance * 0.8f;
  glm::vec3 aim = there;
  if (auto* physics = world().system<engine::PhysicsWorld>())
    aim = route_.aim(*physics, gameObject(), bodyOf(getComponent<engine::CapsuleCollider>(), transform()), feet_,
                     there, stopAt, world().time().time());
  walkTowards(aim, chaseSpeed, dt, route_.goingRound() ? 0.0f : stopAt);
  const float left = flatDistance(feet_, there);
  if (left <= attackDistance && world().time().time() >= nextAttack_) {
    nextAttack_ = world().time().time() + attackCooldown;
    if (character) character->takeDamage(attackDamage);
    onAttack.invoke(engine::Value(engine::Ref<engine::GameObject>(target)));
  }
}

AiController::Way AiController::findWay(const glm::vec3& feet, const glm::vec3& dir, float speed,
                                        float radius) const {
  Way way{speed, 0.0f};
  const glm::vec3 right(dir.z, 0.0f, -dir.x);
  const float ahead = std::max(0.0f, lookAhead);
  const float gapKept = std::max(0.0f, followGap);
  float nearest = std::numeric_limits<float>::infinity();
  // Who may be in the way lies in a circle round the stretch ahead (and just behind, beside it).
  const float half = 0.5f * ahead;
  crowd_->forEachNear(feet + dir * half, half + radius + kOthersReach, [&](const CrowdMember& m) {
    if (m.object == &gameObject() || !m.outlined || std::fabs(m.feet.y - feet.y) > 1.5f) return;
    const glm::vec3 rel(m.feet.x - feet.x, 0.0f, m.feet.z - feet.z);
    const float along = glm::dot(rel, dir);
    const float side = glm::dot(rel, right);
    const float reach = radius + m.radius;
    const float clearance = reach + kPassMargin;
    if (along < -reach || along - reach > ahead) return;
    const float pace = glm::dot(m.velocity, dir);
    if (along > 0.0f && std::fabs(side) < clearance && pace >= kFollowPace &&
        std::fabs(glm::dot(m.velocity, right)) < pace) {
      // Someone ahead going this way: close up to the gap, then keep its pace.
      const float gap = along - reach;
      way.speed = std::min(way.speed, std::max(0.0f, pace + (gap - gapKept) * kCloseUpRate));
      return;
    }
    // Anyone else on the way (standing, coming towards it, crossing, or beside it): the nearest
    // decides on which side to pass, just clear of it. Measured from the way rather than from
    // where the walker stands, the offset holds until the other is passed.
    const float fromWay = side + sideOffset_;
    if (std::fabs(fromWay) >= clearance || along >= nearest) return;
    nearest = along;
    const float toRight = fromWay + clearance, toLeft = fromWay - clearance;
    way.sideOffset =
        std::fabs(toRight - sideOffset_) <= std::fabs(toLeft - sideOffset_) + kKeepRight ? toRight : toLeft;
  });
  way.sideOffset = std::clamp(way.sideOffset, -kMaxSideOffset, kMaxSideOffset);
  return way;
}

bool AiController::bodyWithin(const glm::vec3& feet, float distance) const {
  bool found = false;
  crowd_->forEachNear(feet, distance + CrowdGrid::kUnknownRadius, [&](const CrowdMember& m) {
    if (found || m.object == &gameObject()) return;
    const float dx = m.feet.x - feet.x, dz = m.feet.z - feet.z;
    const float reach = distance + m.radius;
    found = dx * dx + dz * dz < reach * reach;
  });
  return found;
}

bool AiController::roomToWalk(engine::PhysicsWorld& physics, const CharacterBody& body, const glm::vec3& feet,
                              const glm::vec3& to) {
  if (!crowd_) return false;
  const float move = flatDistance(feet, to);
  if (bodyWithin(feet, body.radius + move + motor_.skin + kBodyMargin)) return false;
  const double now = world().time().time();
  // Both ends inside the room found clear: so is the whole move.
  if (now < clearUntil_ && flatDistance(feet, clearAt_) <= kClearRoom && flatDistance(to, clearAt_) <= kClearRoom &&
      std::fabs(feet.y - clearAt_.y) < 0.05f)
    return true;
  if (now < nextClearTry_) return false;
  nextClearTry_ = now + kClearRetry;
  // A body in the larger room would answer the question below; only a static one matters there.
  if (bodyWithin(feet, body.radius + kClearRoom + motor_.skin + kBodyMargin)) return false;
  // The capsule the slide sweeps (standing stepOffset above the feet), grown by the room: its
  // lowest point stays above the ground the walker stands on.
  const float r = body.radius;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 bottom = feet + up * (r + motor_.stepOffset);
  const glm::vec3 top = feet + up * std::max(body.height - r, r + motor_.stepOffset);
  engine::QueryFilter filter;
  filter.ignore = &gameObject();
  if (physics.checkCapsule(bottom, top, r + kClearRoom + motor_.skin, filter)) return false;
  clearAt_ = feet;
  clearUntil_ = now + kClearFor;
  return move <= kClearRoom;
}

float AiController::walkTowards(const glm::vec3& point, float speed, float dt, float stopAt, bool giveWayNow,
                               const Line* line) {
  glm::vec3 feet = feet_;
  glm::vec3 to(point.x - feet.x, 0.0f, point.z - feet.z);
  // Along a line: what is left of it, and the line's direction; else straight at the point.
  float left = line ? line->left : glm::length(to);
  glm::vec3 step{0.0f};
  const CharacterBody body = bodyOf(getComponent<engine::CapsuleCollider>(), transform());
  radius_ = body.radius;
  sideOffset_ = line ? line->lateral : 0.0f;
  if (left > stopAt && left > 1e-4f && speed > 0.0f) {
    const glm::vec3 dir = line ? line->dir : to / left;
    float pace = speed;
    float aside = 0.0f;  // this frame's step to the right
    float wanted = 0.0f;
    if (giveWayNow && crowd_ && dt > 0.0f) {
      const Way way = findWay(feet, dir, speed, body.radius);
      pace = way.speed;
      wanted = way.sideOffset;
    }
    if (line && dt > 0.0f) aside = std::clamp((wanted - sideOffset_) / kSideEase, -kSideSpeed, kSideSpeed) * dt;
    const glm::vec3 right(dir.z, 0.0f, -dir.x);
    // It faces mostly along its way, also while it waits or steps aside.
    const float facing = dt > 0.0f ? aside / dt : 0.0f;
    turnTowards(transform(), dir * std::max(pace, 0.5f * speed) + right * facing, turnSpeed, dt, kFacingTolerance);
    step = dir * std::min(pace * dt, left - stopAt) + right * aside;
  }
  auto* physics = world().system<engine::PhysicsWorld>();
  if (physics) {
    // Queries see others where the last sync left them (at most a frame old): syncing for every
    // walker would cost the whole city each time.
    if (step.x != 0.0f || step.z != 0.0f) {
      const glm::vec3 next = feet + step;
      if (roomToWalk(*physics, body, feet, next)) feet = next;
      else feet = slideMove(*physics, gameObject(), body, feet, step, motor_).position;
    }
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
  if (line) left -= glm::dot(feet - feet_, line->dir);
  else left = flatDistance(feet, point);
  feet_ = feet;
  return left;
}

}  // namespace kit
