#pragma once
// The physics system: Bullet's collision world kept in step with the scene's colliders, trigger
// contacts handed to behaviours after each physics step, a layer collision matrix, and the
// queries a character controller needs. Find it with world.system<PhysicsWorld>().
//
// Queries, in short (all skip triggers unless the filter asks for them):
//   raycast(origin, dir, maxDistance)            first solid hit along a ray
//   sphereCast / capsuleCast(..., dir, maxDist)  first solid hit of a shape moved along dir
//   overlapCapsule / overlapSphere               the colliders a shape overlaps now
//   capsulePenetrations                          how far and which way to push a capsule out of each
// A capsule is given by the centres of its two end spheres and its radius. Pass the caller's own
// object as QueryFilter::ignore so it does not hit itself. Queries see colliders where they were
// at the last sync: each physics step syncs, and the first query of each step or frame syncs
// again; call syncTransforms() when a query must see a move made since.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class World;
namespace physics {
struct Event;
struct Pair;
struct Slot;
}

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kLayerCount = 32;

struct QueryFilter {
  std::uint32_t layerMask = kAllLayers;  // bit n admits colliders on layer n
  bool hitTriggers = false;
  const GameObject* ignore = nullptr;    // colliders on this object and its children are skipped
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // where the ray or the moving shape first touches the collider
  glm::vec3 normal{0.0f};  // the collider's surface normal there, facing the caller
  float distance = 0.0f;   // how far along the direction the ray or shape travelled
};

struct Penetration {
  Collider* collider = nullptr;
  glm::vec3 direction{0.0f};  // unit vector: move the query shape this way ...
  float depth = 0.0f;         // ... this far to stop overlapping the collider
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- layers: colliders on layers a and b never pair (triggers included) and a layer's
  // queries are unaffected (queries use their own mask).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  // Bit n is set when `layer` collides with layer n.
  std::uint32_t layerCollisionMask(int layer) const;

  // ---- queries
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const QueryFilter& filter = {});
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, const QueryFilter& filter = {});
  // A shape that already overlaps a collider at the start may report it at distance 0 or not at
  // all: resolve overlaps with capsulePenetrations first.
  std::optional<RaycastHit> capsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                        const glm::vec3& direction, float maxDistance,
                                        const QueryFilter& filter = {});
  // The overlap queries fill a buffer the caller keeps (emptied first), so a caller that asks
  // every frame allocates nothing once its buffer has grown; the forms that return a new vector
  // are for callers that ask now and then.
  void overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius, std::vector<Collider*>& out,
                      const QueryFilter& filter = {});
  std::vector<Collider*> overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                        const QueryFilter& filter = {});
  void overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                     const QueryFilter& filter = {});
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {});
  bool checkCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                    const QueryFilter& filter = {});
  // One entry per overlapped collider: its deepest contact, the oldest colliders first. The span
  // form stores at most out.size() of them (a small array on the caller's stack will do) and
  // returns how many colliders the capsule overlaps, which may be more.
  std::size_t capsulePenetrations(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                  std::span<Penetration> out, const QueryFilter& filter = {});
  std::vector<Penetration> capsulePenetrations(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               const QueryFilter& filter = {});

  // Brings every collider's Bullet object to its transform now.
  void syncTransforms();

  // ---- what the world knows, for tests and tools
  std::size_t colliderCount() const;       // enabled 3D colliders
  std::size_t touchingPairCount() const;   // trigger pairs touching at the last step

  // ---- System
  void fixedStep() override;
  void sceneUnloading(Scene& scene) override;

  // What the world keeps, one part per job (PhysicsWorldImpl.h); defined inside the module only.
  struct Impl;

 private:
  friend class Collider;
  friend class Collider2D;
  friend class MovingBody;

  // ColliderSlots.cpp and Physics2D.cpp
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void colliderDestroyed(Collider& c);
  void collider2DEnabled(Collider2D& c);
  void collider2DDisabled(Collider2D& c);
  void bodyChanged(GameObject& object);
  // PhysicsQueries.cpp: the overlaps of a capsule into the probe's buffer; whether there are any.
  bool overlapQuery(const glm::vec3& point0, const glm::vec3& point1, float radius, const QueryFilter& filter);
  // BulletSync.cpp
  void syncIfStale();
  void refreshQueryTree();
  // Syncs every enabled collider; the physics step also gathers the movers for the trigger pass.
  void syncColliders(bool gatherMovers);
  void syncSlot(physics::Slot& s);
  // TriggerPass.cpp: the step's touching pairs and their reports.
  void findContacts();
  void findTouchingPairs(std::vector<physics::Pair>& out);
  // Physics2D.cpp: the UI plane's reports, after the 3D ones.
  void collect2D();
  // ContactDelivery.cpp
  void deliverContacts();
  void deliver(const physics::Event& e);

  World& world_;
  std::array<std::uint32_t, kLayerCount> layerMasks_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
