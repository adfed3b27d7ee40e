#pragma once
// A walking AI (pedestrians, policemen). It patrols its waypoints at `patrolSpeed`, looking for the
// player (the object tagged `targetTag`): seen when closer than `minDetectDistance` in any
// direction, or closer than `maxDetectDistance` inside `fieldOfView`. An AI that is
// `aggressiveAtFirstSight` then chases at `chaseSpeed` and attacks within `attackDistance`
// (takeDamage on the target's ThirdPersonController, once per `attackCooldown`); a calm one keeps
// walking. A chase ends when the target is farther than `loseTargetDistance`, dies or goes away,
// and the AI walks back to its patrol. alert(target) starts a chase whatever the settings.
// It moves with its own kinematic body and slides along solid colliders like the player.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kit/controller/CharacterMotor.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kit {

class AiController : public engine::Behaviour {
 public:
  enum class State {
    Patrol,  // walking the waypoints (or standing, with none)
    Chase,   // after the target, attacking it when close
  };

  // Authored; patrolSpeed and the distances are also written by game code at run time.
  std::vector<engine::Ref<engine::Transform>> waypoints;
  float patrolSpeed = 1.0f;
  float chaseSpeed = 3.5f;
  float waypointReachDistance = 0.5f;
  float minDetectDistance = 2.0f;
  float maxDetectDistance = 10.0f;
  float loseTargetDistance = 15.0f;
  float fieldOfView = 120.0f;  // degrees, the whole cone
  bool aggressiveAtFirstSight = false;
  float attackDistance = 1.5f;
  float attackDamage = 10.0f;
  float attackCooldown = 1.5f;
  float turnSpeed = 360.0f;
  float gravity = 20.0f;
  std::string targetTag = "Player";
  engine::Event onAttack;  // argument: the target object

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  // Makes the AI hunt `target` now.
  void alert(engine::Ref<engine::GameObject> target);

  State state() const { return state_; }
  engine::GameObject* currentTarget() const { return target_.get(); }
  // The player was inside the detection range and view at the last look.
  bool seesTarget() const { return seesTarget_; }
  std::size_t waypointIndex() const { return waypoint_; }

 private:
  engine::GameObject* findPlayer();
  bool canSee(const engine::GameObject& other) const;
  void patrol(float dt);
  void chase(float dt);
  void loseTarget();
  // Walks towards `point` at `speed`; returns the horizontal distance left.
  float walkTowards(const glm::vec3& point, float speed, float dt, float stopAt);

  State state_ = State::Patrol;
  engine::Ref<engine::GameObject> target_;
  engine::Ref<engine::GameObject> player_;
  double nextPlayerSearch_ = 0.0;
  double nextAttack_ = 0.0;
  std::size_t waypoint_ = 0;
  bool seesTarget_ = false;
  VerticalState vertical_;
  MotorSettings motor_;
  // The last ground probe: where it was made, when the next is due, and what it found.
  bool probed_ = false;
  glm::vec3 probedAt_{0.0f};
  double nextProbe_ = 0.0;
  std::optional<float> ground_;
};

}  // namespace kit
