/*
 * Drives a character from input and keeps its health. Each update() turns the two axes into a
 * horizontal step relative to the camera, and move() slides that step along colliders, settles the
 * feet on the ground and derives the velocity from the distance really covered. A lock skips all
 * of this, while death only removes the input, so a dead body still settles. Both damage entry
 * points meet in applyDamage(), which calls die() once.
 */
#include "kit/controller/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"
#include "engine/render/Camera.h"
#include "kit/controller/ThirdPersonCamera.h"

namespace kit {

void ThirdPersonController::describe(engine::Describer& d) {
  d.field("walkSpeed", walkSpeed);
  d.field("runSpeed", runSpeed);
  d.field("runThreshold", runThreshold);
  d.field("turnSpeed", turnSpeed);
  d.field("gravity", gravity);
  d.field("groundSnap", groundSnap);
  d.field("horizontalAxis", horizontalAxis);
  d.field("verticalAxis", verticalAxis);
  d.field("lockMovement", lockMovement);
  d.field("lockWhileAnimatorBool", lockWhileAnimatorBool);
  d.field("followCamera", followCamera);
  d.field("animator", animator);
  d.field("model", model);
  d.field("maxHealth", maxHealth);
  d.field("currentHealth", currentHealth);
  d.field("onDead", onDead);
  // Operations listed here can be called by name, as deliverHostMessage() does, so renaming one
  // breaks those callers.
  d.op("hungerDamage", &ThirdPersonController::hungerDamage);
  d.op("takeDamage", &ThirdPersonController::takeDamage);
}

void ThirdPersonController::awake() {
  if (!getComponent<engine::MovingBody>()) gameObject().addComponent<engine::MovingBody>();
  if (!getComponent<engine::CapsuleCollider>()) {
    auto& capsule = gameObject().addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half of the 1.8 height, which puts the bottom of the capsule at the object's origin, where
    // the feet are.
    capsule.center = {0.0f, 0.9f, 0.0f};
  }
  if (!animator) animator = gameObject().getComponentInChildren<engine::Animator>(true);
  if (!model && transform().childCount() > 0) model = transform().child(0);
  if (maxHealth <= 0.0f) {
    world().log().error("ThirdPersonController on '" + name() + "': maxHealth must be above 0, using 100");
    maxHealth = 100.0f;
  }
  // Must follow the maxHealth correction: std::clamp is undefined when its upper bound lies below
  // its lower one.
  currentHealth = std::clamp(currentHealth, 0.0f, maxHealth);
}

// Returns a horizontal unit vector. A view pointing straight up or down has no horizontal part
// left to normalize, so +z stands in for it.
glm::vec3 ThirdPersonController::cameraForward() {
  const engine::Transform* view = nullptr;
  if (!followCamera && !searchedCamera_) {
    // Looked up once: walking every object each frame would cost the whole city.
    searchedCamera_ = true;
    for (ThirdPersonCamera* c : world().findObjectsOfType<ThirdPersonCamera>())
      if (c->target.get() == &transform()) followCamera = c;
  }
  if (followCamera) view = &followCamera->transform();
  else if (engine::Camera* main = engine::Camera::main(world())) view = &main->transform();
  glm::vec3 f = view ? view->forward() : glm::vec3(0, 0, 1);
  f.y = 0.0f;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : glm::vec3(0, 0, 1);
}

void ThirdPersonController::move(const glm::vec3& delta, float dt) {
  auto* physics = world().system<engine::PhysicsWorld>();
  glm::vec3 feet = transform().position();
  const glm::vec3 before = feet;
  // Cleared first because slideMove() is skipped when there is no horizontal step, and an old
  // result would otherwise remain.
  blocked_ = false;
  if (physics) {
    const CharacterBody body = bodyOf(getComponent<engine::CapsuleCollider>(), transform());
    if (delta.x != 0.0f || delta.z != 0.0f) {
      const SlideResult slid = slideMove(*physics, gameObject(), body, feet, delta, motor_);
      feet = slid.position;
      blocked_ = slid.blocked;
    }
    // Runs without a horizontal step too, so gravity acts on a standing character, and after the
    // slide, so the ground is sought under the new position.
    feet.y = settleOnGround(groundHeight(*physics, gameObject(), body, feet, motor_), feet.y, dt, gravity,
                            groundSnap, vertical_);
  } else {
    feet += glm::vec3(delta.x, 0.0f, delta.z);
  }
  transform().setPosition(feet);
  // Measured from the positions, so a wall that stops the step also lowers the velocity: 0.1 m
  // covered in 0.02 s gives 5 m/s.
  velocity_ = dt > 0.0f ? glm::vec3(feet.x - before.x, 0.0f, feet.z - before.z) / dt : glm::vec3(0.0f);
}

bool ThirdPersonController::isLocked() const {
  if (lockMovement) return true;
  return !lockWhileAnimatorBool.empty() && animator && animator->hasParameter(lockWhileAnimatorBool) &&
         animator->getBool(lockWhileAnimatorBool);
}

void ThirdPersonController::update() {
  const float dt = world().time().deltaTime();
  running_ = false;
  if (isLocked()) {
    velocity_ = glm::vec3(0.0f);
    blocked_ = false;
    // Drops the fall state, so a fall interrupted by the lock does not resume with its old speed.
    vertical_ = {};
    return;
  }
  glm::vec3 wish{0.0f};
  if (!dead_) {
    const auto& input = world().input();
    const float h = input.getAxis(horizontalAxis);
    const float v = input.getAxis(verticalAxis);
    const glm::vec3 fwd = cameraForward();
    // A quarter turn of fwd about +y: (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 right(fwd.z, 0.0f, -fwd.x);
    wish = right * h + fwd * v;
    // Taken before wish is normalized, and capped so that a full diagonal, length 1.41, is no
    // faster than one full axis.
    const float amount = std::min(glm::length(wish), 1.0f);
    if (amount > 1e-3f) {
      wish = glm::normalize(wish);
      // Tests the larger axis, not the combined length: 0.7 on both axes has length 0.99 yet walks
      // at the default threshold of 0.9.
      running_ = std::max(std::fabs(h), std::fabs(v)) > runThreshold ||
                 input.getKey(engine::Key::LeftShift) || input.getKey(engine::Key::RightShift);
      const float speed = running_ ? runSpeed : walkSpeed * amount;
      turnTowards(transform(), wish, turnSpeed, dt);
      wish *= speed * dt;
    } else {
      wish = glm::vec3(0.0f);
    }
  }
  move(wish, dt);
}

void ThirdPersonController::hungerDamage(int amount) { applyDamage(static_cast<float>(amount), Blow::Hunger); }

void ThirdPersonController::takeDamage(float amount) {
  // A NaN would pass through the clamp into currentHealth, and the death test would then stay
  // false.
  if (!std::isfinite(amount)) {
    world().log().error("ThirdPersonController on '" + name() + "': damage is not a number");
    return;
  }
  applyDamage(amount, Blow::Hit);
}

void ThirdPersonController::applyDamage(float amount, Blow blow) {
  currentHealth = std::clamp(currentHealth - amount, 0.0f, maxHealth);
  if (!dead_ && currentHealth <= 0.0f) die(blow);
}

// The flag, the cause and the pose are all set before onDead is raised, so its listeners see a
// finished death through isDead() and fatalBlow().
void ThirdPersonController::die(Blow blow) {
  dead_ = true;
  fatalBlow_ = blow;
  velocity_ = glm::vec3(0.0f);
  if (animator && animator->hasParameter("Dead")) animator->setBool("Dead", true);
  if (model) {
    // On its side, lowered so it lies on the ground rather than floating at hip height.
    model->setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    glm::vec3 p = model->localPosition();
    p.y = bodyOf(getComponent<engine::CapsuleCollider>(), transform()).radius;
    model->setLocalPosition(p);
  }
  onDead.invoke(engine::Value(engine::Ref<engine::GameObject>(gameObject())));
}

}  // namespace kit
