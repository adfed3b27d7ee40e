#pragma once
// Inside the physics module only: a grid of boxes over the ground plane (x, z), built in one pass
// and asked which boxes overlap another. Trigger contacts look up the few candidates a mover can
// meet here instead of in a tree that holds every mover: crowds of solid movers never meet each
// other, so they never cost anything to each other either.
//
// The grid is a dense rectangle of cells over the boxes it holds, stored row by row along x, with
// each cell's entries (a box, its body and an index) next to each other in the same order, and
// the boxes and their shapes kept in the order of their first cell. Queries made in that order
// (see sortByCell) walk memory forwards, which keeps a large city nearly as cheap per mover as a
// small one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/ShapeOverlap.h"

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
  std::uint32_t shape;  // inside a grid: where the grid keeps the box's shape
};

class CellGrid {
 public:
  void clear() {
    boxes_.clear();
    shapes_.clear();
    oversize_.clear();
    starts_.clear();
    entries_.clear();
  }
  void add(const GridBox& box, const Solid& shape) {
    boxes_.push_back(box);
    shapes_.push_back(shape);
  }
  bool empty() const { return boxes_.empty(); }
  // Sorts the added boxes into their cells.
  void build();

  // Copies `boxes` and the `shapes` beside them, ordered by the cell of their lower corner in the
  // grid's storage order, so that querying them in that order reads the grid, and the copies,
  // front to back.
  void sortByCell(const std::vector<GridBox>& boxes, const std::vector<Solid>& shapes, std::vector<GridBox>& sortedBoxes,
                  std::vector<Solid>& sortedShapes) const;

  // Calls visit(box, shape) once for every box that overlaps q (touching counts), except boxes
  // that move with q's own body (the same nonzero `body`).
  template <class Visit>
  void query(const GridBox& q, Visit&& visit) const {
    if (boxes_.empty()) return;
    for (std::uint32_t k : oversize_)
      if (meets(boxes_[k], q)) visit(boxes_[k], shapes_[k]);
    if (starts_.empty()) return;
    const int x0 = std::max(column(q.min[0]), 0), x1 = std::min(column(q.max[0]), columns_ - 1);
    const int z0 = std::max(row(q.min[2]), 0), z1 = std::min(row(q.max[2]), rows_ - 1);
    if (x0 > x1 || z0 > z1) return;  // wholly outside: every box in the cells lies inside
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) {
      for (const GridBox& b : boxes_)
        if (meets(b, q) && !isOversize(b)) visit(b, shapes_[b.shape]);
      return;
    }
    for (int x = x0; x <= x1; ++x) {
      const std::uint32_t* cell = &starts_[static_cast<std::size_t>(x) * rows_];
      for (int z = z0; z <= z1; ++z) {
        for (std::uint32_t e = cell[z], end = cell[z + 1]; e < end; ++e) {
          const Entry& b = entries_[e];
          if (!meets(b, q)) continue;
          // A pair that shares several cells is reported from one of them only: the cell that
          // holds the lower corner of their common part.
          if (column(std::max(q.min[0], b.min[0])) != x || row(std::max(q.min[2], b.min[2])) != z) continue;
          visit(boxes_[b.box], shapes_[b.box]);
        }
      }
    }
  }

 private:
  static constexpr float kCell = 8.0f;  // a few walkers or one car across; a building takes a few
  static constexpr std::int64_t kMaxCells = 256;  // bigger boxes are checked against every query

  // Cell coordinates relative to the grid's corner, not clamped to it.
  int column(float x) const { return cellOf((x - originX_) * inverseCell_); }
  int row(float z) const { return cellOf((z - originZ_) * inverseCell_); }
  static int cellOf(float scaled) {
    if (!(scaled >= -1e9f)) return -1000000000;  // NaN to the low end
    if (scaled > 1e9f) return 1000000000;
    // floor() without the library call: truncate, then step down for negatives with a fraction.
    const int truncated = static_cast<int>(scaled);
    return truncated - (static_cast<float>(truncated) > scaled ? 1 : 0);
  }
  // A box's copy in a cell: only what the test in meets() reads.
  struct Entry {
    float min[3], max[3];
    std::uint32_t box;   // into boxes_ and shapes_
    std::uint32_t body;
  };

  // Whether b is one that query(q) reports. All six comparisons are made, without a branch
  // between them: whether a box overlaps is as good as random to the branch predictor.
  template <class Box>
  static bool meets(const Box& b, const GridBox& q) {
    const bool overlap = (b.min[0] <= q.max[0]) & (b.max[0] >= q.min[0]) & (b.min[1] <= q.max[1]) &
                         (b.max[1] >= q.min[1]) & (b.min[2] <= q.max[2]) & (b.max[2] >= q.min[2]);
    return overlap & ((b.body != q.body) | (q.body == 0));
  }
  // Boxes that would take more than kMaxCells cells at the finest cell size, and boxes that are
  // not finite, stay out of the cells (and out of the grid's extent).
  static bool isOversize(const GridBox& b) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return true;
    const float across = (b.max[0] - b.min[0]) * (1.0f / kCell) + 2.0f, deep = (b.max[2] - b.min[2]) * (1.0f / kCell) + 2.0f;
    return !(across * deep <= static_cast<float>(kMaxCells));
  }
  std::size_t cellIndex(int x, int z) const { return static_cast<std::size_t>(x) * rows_ + z; }
  // The cell of the box's lower corner, or the nearest edge cell.
  std::size_t firstCellOf(const GridBox& b) const {
    return cellIndex(std::clamp(column(b.min[0]), 0, columns_ - 1), std::clamp(row(b.min[2]), 0, rows_ - 1));
  }

  std::vector<GridBox> boxes_;   // after build(), in the order of their first cell
  std::vector<Solid> shapes_;    // beside boxes_
  std::vector<std::uint32_t> oversize_;  // indices into boxes_
  std::vector<std::uint32_t> starts_;    // per cell, into entries_; one more at the end
  std::vector<Entry> entries_;           // the boxes, grouped by cell
  mutable std::vector<std::uint32_t> counts_, keys_;  // scratch for build() and sortByCell()
  std::vector<GridBox> sortedBoxes_;
  std::vector<Solid> sortedShapes_;
  float originX_ = 0, originZ_ = 0, cell_ = kCell, inverseCell_ = 1.0f / kCell;
  int columns_ = 0, rows_ = 0;
};

}  // namespace engine::physics
