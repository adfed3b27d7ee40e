#pragma once
// Where every moving body stood at the start of the frame (its feet, its size on the ground and
// how fast it went; bodies with their own trigger or no collider at all are left out), in a hash grid of 2 m cells, so a walker finds the few people near it
// without looking at the whole crowd. Rebuilt once a frame from the world's MovingBody list:
// the cost is the crowd's size, and a query costs the bodies near it.
// installCrowdGrid adds it to a world once; the AI does so when it wakes.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {
class GameObject;
class MovingBody;
class World;
}  // namespace engine

namespace kit {

struct CrowdMember {
  const engine::GameObject* object = nullptr;
  glm::vec3 feet{0.0f};
  float radius = 0.0f;        // its footprint as a circle
  glm::vec3 velocity{0.0f};   // horizontal; zero for a body whose mover does not say
  // False for a body whose solid colliders sit on its children (a car): its radius is then only
  // a bound (kUnknownRadius), too rough to walk round, but enough to know it may be near.
  bool outlined = true;
};

class CrowdGrid : public engine::System {
 public:
  static constexpr float kCellSize = 2.0f;
  static constexpr float kUnknownRadius = 3.0f;

  explicit CrowdGrid(engine::World& world) : world_(world) {}

  void beginFrame() override { rebuild(); }
  // Takes everyone's place now (the frame start does it on its own).
  void rebuild();

  // Calls fn(const CrowdMember&) for every member whose feet lie within `radius` of `at` on the
  // ground plane.
  template <class F>
  void forEachNear(const glm::vec3& at, float radius, F&& fn) const {
    if (heads_.empty()) return;
    const int x0 = cellOf(at.x - radius), x1 = cellOf(at.x + radius);
    const int z0 = cellOf(at.z - radius), z1 = cellOf(at.z + radius);
    const float r2 = radius * radius;
    for (int cx = x0; cx <= x1; ++cx)
      for (int cz = z0; cz <= z1; ++cz)
        for (int i = heads_[slotOf(cx, cz)]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
          const Entry& e = entries_[static_cast<std::size_t>(i)];
          if (e.cx != cx || e.cz != cz) continue;  // another cell sharing the slot
          const float dx = e.member.feet.x - at.x, dz = e.member.feet.z - at.z;
          if (dx * dx + dz * dz <= r2) fn(e.member);
        }
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    CrowdMember member;
    int cx = 0;
    int cz = 0;
  };
  static int cellOf(float v);
  std::size_t slotOf(int cx, int cz) const {
    const auto h = static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
    return h & (heads_.size() - 1);
  }

  engine::World& world_;
  std::vector<engine::MovingBody*> bodies_;
  std::vector<Entry> entries_;
  std::vector<int> heads_;  // a power of two in size
  std::vector<int> next_;
};

CrowdGrid& installCrowdGrid(engine::World& world);

}  // namespace kit
