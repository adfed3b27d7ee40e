#pragma once
// The autoplay's way round the city: a walkability grid of the standing obstacles (buildings,
// walls, containers, lamp posts; nothing that moves), made once per scene from the physics
// world, and a shortest path over it. The walker aims at the farthest point of the path it can
// see in a straight line, so in the open it walks straight at its target.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace app {

class AutoplayRoute {
 public:
  // The point to head for next on the way from `from` to `to`.
  glm::vec3 next(engine::World& world, const glm::vec3& from, const glm::vec3& to, double now);

  // For tests and tools.
  bool walkable(const glm::vec3& at) const;
  const std::vector<glm::vec3>& path() const { return path_; }

 private:
  static constexpr float kCell = 1.0f;
  static constexpr float kHalfExtent = 80.0f;
  static constexpr int kSide = static_cast<int>(2.0f * kHalfExtent / kCell);

  void build(engine::World& world);
  int cellOf(const glm::vec3& at) const;
  glm::vec3 centre(int cell) const;
  int nearestFree(int cell) const;
  bool clearLine(int a, int b) const;
  bool plan(int start, int goal);

  // plan()'s search: cost so far and the cell it came from, per cell, and the open cells.
  using OpenEntry = std::pair<float, int>;
  std::vector<float> cost_;
  std::vector<int> from_;
  std::vector<OpenEntry> open_;

  const engine::Scene* builtFor_ = nullptr;
  std::vector<std::uint8_t> blocked_;
  std::vector<glm::vec3> path_;
  glm::vec3 plannedTo_{0.0f};
  double plannedAt_ = -1.0;
};

}  // namespace app
