#pragma once
// The player character: walks and runs from the "Horizontal" / "Vertical" axes relative to the
// follow camera's yaw, turns smoothly to face where it goes, slides along solid colliders, stays on
// the ground, and owns the character's health and death.
//
// Health: `maxHealth` (100), `currentHealth`, dead once it reaches 0. hungerDamage(int) and
// takeDamage(float) lower it (clamped to 0..maxHealth); the first one that leaves it at 0 or less
// marks the character dead and raises `onDead` with the character's object. Later damage raises
// nothing. A dead character takes no input, sets the animator bool "Dead" and lies on its side.
//
// It needs a MovingBody and a CapsuleCollider on its object (added when missing, so trigger volumes
// see the character); the capsule stands on the object's origin (its feet).
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"
#include "kit/controller/CharacterMotor.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace kit {

class ThirdPersonCamera;

class ThirdPersonController : public engine::Behaviour {
 public:
  // Authored: locomotion.
  float walkSpeed = 2.0f;    // metres per second
  float runSpeed = 5.0f;
  float runThreshold = 0.9f; // an axis beyond this magnitude runs
  float turnSpeed = 540.0f;  // degrees per second towards the direction of motion
  float gravity = 20.0f;
  float groundSnap = 0.3f;   // ground this close below the feet is stood on at once
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Cut-scenes and sitting: while set the controller leaves the transform alone (no input, no
  // gravity), so a character placed on a seat stays there.
  bool lockMovement = false;
  // The same lock while this animator bool is set (the seated pose); empty: none.
  std::string lockWhileAnimatorBool = "SitOn";
  // The camera whose yaw "forward" means; empty: the follow camera that targets this character,
  // else the main camera, else the world's +z.
  engine::Ref<ThirdPersonCamera> followCamera;
  engine::Ref<engine::Animator> animator;  // empty: the first one on this object or below
  // What lies down on death; empty: the first child, else nothing turns.
  engine::Ref<engine::Transform> model;

  // Authored: health.
  float maxHealth = 100.0f;
  float currentHealth = 100.0f;
  engine::ValueSignal onDead;  // argument: the character's object

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  // Hunger and thirst: `amount` points off the health.
  void hungerDamage(int amount);
  // Attacks and anything else that hurts.
  void takeDamage(float amount);
  bool isDead() const { return dead_; }
  // Which kind of damage killed the character: hunger damage or a hit; None while alive.
  enum class Blow { None, Hunger, Hit };
  Blow fatalBlow() const { return fatalBlow_; }

  bool isGrounded() const { return vertical_.grounded; }
  bool isRunning() const { return running_; }
  // lockMovement, or the animator's lock bool is set.
  bool isLocked() const;
  // The horizontal velocity of the last frame, metres per second.
  const glm::vec3& velocity() const { return velocity_; }
  // Last frame's move ran into a collider.
  bool blocked() const { return blocked_; }

  // Moves the feet by `move` (horizontal) with sliding, then settles them on the ground; what
  // update() does with the input. Public for scripted moves that must respect walls.
  void move(const glm::vec3& move, float dt);

 private:
  glm::vec3 cameraForward();
  void applyDamage(float amount, Blow blow);
  void die(Blow blow);

  VerticalState vertical_;
  MotorSettings motor_;
  glm::vec3 velocity_{0.0f};
  bool running_ = false;
  bool blocked_ = false;
  bool dead_ = false;
  Blow fatalBlow_ = Blow::None;
  bool searchedCamera_ = false;
};

}  // namespace kit
