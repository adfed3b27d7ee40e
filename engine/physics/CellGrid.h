#pragma once
// Inside the physics module only: a hashed grid of boxes over the ground plane (x, z), built in
// one pass and asked which boxes overlap another. Trigger contacts look up the few candidates a
// mover can meet here instead of in a tree that holds every mover: crowds of solid movers never
// meet each other, so they never cost anything to each other either.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

// A box and what the pair rules need of its collider, so that most candidates are turned down
// without a look at the collider itself.
struct GridBox {
  float min[3], max[3];
  std::uint32_t slot;
  std::uint32_t serial;
  std::uint32_t body;  // body serial, 0 for none
  std::uint8_t layer;
  bool trigger;
};

class CellGrid {
 public:
  void clear() {
    boxes_.clear();
    oversize_.clear();
    starts_.clear();
    entries_.clear();
  }
  void add(const GridBox& box) { boxes_.push_back(box); }
  bool empty() const { return boxes_.empty(); }
  // Sorts the added boxes into their cells.
  void build();

  // Calls visit(box) once for every box that overlaps q (touching counts).
  template <class Visit>
  void query(const GridBox& q, Visit&& visit) const {
    if (boxes_.empty()) return;
    for (std::uint32_t k : oversize_)
      if (overlaps(boxes_[k], q)) visit(boxes_[k]);
    if (starts_.empty()) return;
    const int x0 = cellOf(q.min[0]), x1 = cellOf(q.max[0]), z0 = cellOf(q.min[2]), z1 = cellOf(q.max[2]);
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) {
      for (const GridBox& b : boxes_)
        if (overlaps(b, q) && !isOversize(b)) visit(b);
      return;
    }
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        const std::uint32_t bucket = hash(x, z);
        for (std::uint32_t e = starts_[bucket], end = starts_[bucket + 1]; e < end; ++e) {
          const GridBox& b = entries_[e];
          if (!overlaps(b, q)) continue;
          // A pair that shares several cells is reported from one of them only: the cell that
          // holds the lower corner of their common part.
          if (cellOf(std::max(q.min[0], b.min[0])) != x || cellOf(std::max(q.min[2], b.min[2])) != z) continue;
          visit(b);
        }
      }
  }

 private:
  static constexpr float kCell = 8.0f;  // a few walkers or one car across; a building takes a few
  static constexpr std::int64_t kMaxCells = 256;  // bigger boxes are checked against every query

  static int cellOf(float v) {
    const float c = std::floor(v * (1.0f / kCell));
    return c < -1e9f ? -1000000000 : c > 1e9f ? 1000000000 : static_cast<int>(c);
  }
  static bool overlaps(const GridBox& b, const GridBox& q) {
    return b.min[0] <= q.max[0] && b.max[0] >= q.min[0] && b.min[1] <= q.max[1] && b.max[1] >= q.min[1] &&
           b.min[2] <= q.max[2] && b.max[2] >= q.min[2];
  }
  static std::int64_t cellCount(const GridBox& b) {
    return static_cast<std::int64_t>(cellOf(b.max[0]) - cellOf(b.min[0]) + 1) * (cellOf(b.max[2]) - cellOf(b.min[2]) + 1);
  }
  static bool isOversize(const GridBox& b) { return cellCount(b) > kMaxCells; }
  std::uint32_t hash(int x, int z) const {
    const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return (h ^ (h >> 15)) & mask_;
  }

  std::vector<GridBox> boxes_;
  std::vector<std::uint32_t> oversize_;  // indices into boxes_
  std::vector<std::uint32_t> starts_;    // per bucket, into entries_; one more at the end
  std::vector<GridBox> entries_;         // copies of the boxes, grouped by bucket
  std::vector<std::uint32_t> bucketOf_, next_;  // scratch for build()
  std::uint32_t mask_ = 0;
};

}  // namespace engine::physics
