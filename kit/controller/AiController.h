#pragma once
// A walking AI (pedestrians, policemen). It patrols its waypoints at `patrolSpeed`, looking for the
// player (the object tagged `targetTag`): seen when closer than `minDetectDistance` in any
// direction, or closer than `maxDetectDistance` inside `fieldOfView`. An AI that is
// `aggressiveAtFirstSight` then chases at `chaseSpeed` and attacks within `attackDistance`
// (takeDamage on the target's ThirdPersonController, once per `attackCooldown`); a calm one keeps
// walking. A chase ends when the target is farther than `loseTargetDistance`, dies or goes away,
// and the AI walks back to its patrol. alert(target) starts a chase whatever the settings.
// It moves with its own kinematic body and slides along solid colliders like the player; a chase
// runs round the houses in its way (ChaseRoute).
// On patrol it gives way to the people around it (CrowdGrid), as a pedestrian does: behind
// someone slower going its way it keeps `followGap` and walks at that one's pace; someone
// standing, coming towards it or crossing is passed at a side, keeping to the right unless the
// left is shorter. So walkers on a shared loop do not walk pressed against each other.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"
#include "kit/controller/CharacterMotor.h"
#include "kit/controller/ChaseRoute.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace kit {

class CrowdGrid;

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
  engine::ValueSignal onAttack;  // argument: the target object
  bool giveWay = true;     // on patrol, keep a gap and pass others at a side
  float followGap = 0.6f;  // m between the capsules, behind someone slower going the same way
  float lookAhead = 2.5f;  // m ahead in which someone counts as in the way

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
  // The horizontal velocity of the last frame, metres per second.
  const glm::vec3& velocity() const { return velocity_; }
  // How far it stands to the right of its way while passing someone (negative: to the left).
  float sideOffset() const { return sideOffset_; }
  // Where its last frame left its feet, and its capsule's radius; false before its first frame
  // and while it is switched off (then its transform says where it is).
  bool lastPlace(glm::vec3& feet, float& radius) const;

 private:
  engine::GameObject* findPlayer();
  bool canSee(const engine::GameObject& other, const glm::vec3& self) const;
  void patrol(float dt);
  void chase(float dt);
  void loseTarget();
  // The stretch between two waypoints a walker keeps to: its direction, how far to the right of
  // it the walker stands, and how much of it is left.
  struct Line {
    glm::vec3 dir{0.0f};
    float lateral = 0.0f;
    float left = 0.0f;
  };
  // Walks towards `point` at `speed` (along `line` when there is one), giving way to others when
  // `giveWayNow`; returns the horizontal distance left (along the line).
  float walkTowards(const glm::vec3& point, float speed, float dt, float stopAt, bool giveWayNow = false,
                    const Line* line = nullptr);
  // Among the people near `feet`, walking along `dir` at `speed`: the pace it may keep and the
  // side offset it wants.
  struct Way {
    float speed = 0.0f;
    float sideOffset = 0.0f;
  };
  Way findWay(const glm::vec3& feet, const glm::vec3& dir, float speed, float radius) const;
  // Whether some body of the crowd stands within `distance` of `feet` (its radius added).
  bool bodyWithin(const glm::vec3& feet, float distance) const;
  // Whether the move from `feet` to `to` can touch nothing, so that it needs no sweep: no body
  // near, and nothing static in the room last found clear round the walker.
  bool roomToWalk(engine::PhysicsWorld& physics, const CharacterBody& body, const glm::vec3& feet,
                  const glm::vec3& to);

  State state_ = State::Patrol;
  engine::Ref<engine::GameObject> target_;
  ChaseRoute route_;  // the way round what stands between it and the target
  engine::Ref<engine::GameObject> player_;
  double nextPlayerSearch_ = 0.0;
  double nextAttack_ = 0.0;
  std::size_t waypoint_ = 0;
  bool seesTarget_ = false;
  VerticalState vertical_;
  glm::vec3 velocity_{0.0f};
  glm::vec3 feet_{0.0f};  // this frame: where it stands, then where its move left it
  float radius_ = 0.0f;
  bool placed_ = false;
  float sideOffset_ = 0.0f;
  CrowdGrid* crowd_ = nullptr;
  // Where the room round it was last found clear of static colliders, until when that holds,
  // and when to look again after finding it not clear.
  glm::vec3 clearAt_{0.0f};
  double clearUntil_ = -1.0;
  double nextClearTry_ = 0.0;
  MotorSettings motor_;
  // The last ground probe: where it was made, when the next is due, and what it found.
  bool probed_ = false;
  glm::vec3 probedAt_{0.0f};
  double nextProbe_ = 0.0;
  std::optional<float> ground_;
};

}  // namespace kit
