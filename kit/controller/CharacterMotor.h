#pragma once
// Shared movement for upright capsule characters (the player and the AI): move and slide along
// solid colliders, and find the ground below the feet. A character's position is its feet; its
// capsule stands on them. Nothing here keeps state, so one character's motion never leaks into
// another's.
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class CapsuleCollider;
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace kit {

// The upright capsule, measured from the feet, in world units.
struct CharacterBody {
  float radius = 0.4f;
  float height = 1.8f;
};

struct MotorSettings {
  float skin = 0.02f;        // kept between the capsule and what it stops against
  float stepOffset = 0.3f;   // ledges lower than this are stepped over, never collided with
  int slideIterations = 4;   // hits resolved per move (a corner takes two)
  float groundProbe = 50.0f; // how far below the feet the ground is looked for
};

// The capsule of `collider` under the object's scale; defaults when there is none.
CharacterBody bodyOf(const engine::CapsuleCollider* collider, const engine::Transform& transform);

struct SlideResult {
  glm::vec3 position{0.0f};
  bool blocked = false;  // some part of the move ran into a collider
};

// Moves the feet at `feet` by the horizontal part of `move`, stopping at solid colliders and
// sliding along them. Overlaps at the start are pushed out first (sideways only), so a character
// that was put inside a wall comes out instead of sticking. `self` is skipped.
SlideResult slideMove(engine::PhysicsWorld& physics, const engine::GameObject& self, const CharacterBody& body,
                      const glm::vec3& feet, const glm::vec3& move, const MotorSettings& settings = {});

// The height of the ground under the feet (a step up to stepOffset included), or nothing when no
// solid collider lies below within groundProbe.
std::optional<float> groundHeight(engine::PhysicsWorld& physics, const engine::GameObject& self,
                                  const CharacterBody& body, const glm::vec3& feet,
                                  const MotorSettings& settings = {});

// Vertical motion for one frame: snaps onto ground within `snap`, otherwise falls with gravity and
// lands on the ground. With no ground below at all the height stays (nothing to fall onto).
struct VerticalState {
  float velocity = 0.0f;
  bool grounded = false;
};
float settleOnGround(std::optional<float> ground, float feetY, float dt, float gravity, float snap,
                     VerticalState& state);

// Turns `transform` about +y towards the horizontal `direction` by at most turnSpeed × dt degrees
// (turnSpeed 0 or less: at once), the short way round. Facing within `tolerance` degrees of it
// already, and upright, it is left as it is.
void turnTowards(engine::Transform& transform, const glm::vec3& direction, float turnSpeed, float dt,
                 float tolerance = 1e-3f);

}  // namespace kit
