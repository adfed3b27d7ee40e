#pragma once
// The way a chaser runs to its target round what stands between them (houses, lamp posts,
// benches: the static colliders). Where the straight line is open it is taken; where it is not, a
// search over ground cells of kCell metres (eight neighbours, never cutting a blocked corner)
// finds a way, and the chaser runs it corner to corner, taking any shortcut that opens on the way.
// A cell is open when the chaser's capsule standing on it touches no static collider. What moves
// (people, cars: colliders on a MovingBody) is left to the slide and the next plan. Each cell is
// asked of the physics once and remembered, as the city's houses stay where they are.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "kit/controller/CharacterMotor.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace kit {

class ChaseRoute {
 public:
  static constexpr float kCell = 0.5f;
  // A search gives up after looking at this many cells (about 1500 m² of ground): then the
  // chaser heads straight for the target and plans again a little later.
  static constexpr int kMaxSearch = 6000;

  // The point to run towards now, from `feet` to `target`: the target itself where the way is
  // straight (or no way was found), else the next corner of the way. `reach`: how near the
  // target a cell may end the way when the target's own cell is blocked (he sits against a wall).
  glm::vec3 aim(engine::PhysicsWorld& physics, const engine::GameObject& self, const CharacterBody& body,
                const glm::vec3& feet, const glm::vec3& target, float reach, double now);
  // Forgets the way (a new chase plans afresh); the cells stay known.
  void clear();
  // Whether it is running a way round (false: straight at the target).
  bool goingRound() const { return next_ < corners_.size(); }
  // The corners of the way being run, the next one first.
  std::vector<glm::vec3> cornersLeft() const;

 private:
  struct Cell {
    int x = 0;
    int z = 0;
    bool operator==(const Cell&) const = default;
  };
  static Cell cellAt(const glm::vec3& p);
  static glm::vec3 centreOf(Cell c, float y);
  static std::int64_t keyOf(Cell c);

  bool open(Cell c);
  // Every cell the chaser's centre crosses on the line from a to b is open.
  bool lineOpen(const glm::vec3& a, const glm::vec3& b);
  // Searches a way; fills corners_ (empty when there is none).
  void plan(const glm::vec3& feet, const glm::vec3& target, float reach);

  // The query context of the current aim() call.
  engine::PhysicsWorld* physics_ = nullptr;
  const engine::GameObject* self_ = nullptr;
  CharacterBody body_;
  float groundY_ = 0.0f;

  std::unordered_map<std::int64_t, bool> known_;  // cell -> open
  std::vector<engine::Collider*> hits_;
  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  glm::vec3 plannedFor_{0.0f};  // where the target stood when the way was planned
  double replanAt_ = -1.0;
  double nextLineCheck_ = -1.0;
  bool lineWasOpen_ = true;
};

}  // namespace kit
