#include "engine/physics/CellGrid.h"

#include <limits>

namespace engine::physics {

void CellGrid::build() {
  oversize_.clear();
  starts_.clear();
  entries_.clear();
  columns_ = rows_ = 0;
  // The extent of the boxes that go into cells.
  float minX = std::numeric_limits<float>::infinity(), minZ = minX, maxX = -minX, maxZ = -minX;
  std::size_t inCells = 0;
  for (std::uint32_t k = 0; k < boxes_.size(); ++k) {
    const GridBox& b = boxes_[k];
    if (isOversize(b)) {
      oversize_.push_back(k);
      continue;
    }
    minX = std::min(minX, b.min[0]);
    minZ = std::min(minZ, b.min[2]);
    maxX = std::max(maxX, b.max[0]);
    maxZ = std::max(maxZ, b.max[2]);
    ++inCells;
  }
  if (inCells == 0) return;
  if (!(maxX - minX < 1e12f) || !(maxZ - minZ < 1e12f)) {  // a world this wide is scanned whole
    oversize_.clear();
    for (std::uint32_t k = 0; k < boxes_.size(); ++k) oversize_.push_back(k);
    return;
  }
  // The finest cells that keep the table within a few cells per box; far-flung boxes make it coarser.
  originX_ = minX;
  originZ_ = minZ;
  const std::int64_t cap = std::max<std::int64_t>(16384, 4 * static_cast<std::int64_t>(inCells));
  cell_ = kCell;
  for (;;) {
    inverseCell_ = 1.0f / cell_;
    columns_ = column(maxX) + 1;
    rows_ = row(maxZ) + 1;
    if (static_cast<std::int64_t>(columns_) * rows_ <= cap) break;
    cell_ *= 2.0f;
  }
  // A counting sort of every box's cell entries by cell.
  const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
  starts_.assign(cells + 1, 0);
  for (const GridBox& b : boxes_) {
    if (isOversize(b)) continue;
    for (int x = column(b.min[0]), x1 = column(b.max[0]); x <= x1; ++x)
      for (int z = row(b.min[2]), z1 = row(b.max[2]); z <= z1; ++z) ++starts_[cellIndex(x, z) + 1];
  }
  for (std::size_t i = 0; i < cells; ++i) starts_[i + 1] += starts_[i];
  entries_.resize(starts_[cells]);
  counts_.assign(starts_.begin(), starts_.end() - 1);  // each cell's write position
  for (const GridBox& b : boxes_) {
    if (isOversize(b)) continue;
    for (int x = column(b.min[0]), x1 = column(b.max[0]); x <= x1; ++x)
      for (int z = row(b.min[2]), z1 = row(b.max[2]); z <= z1; ++z) entries_[counts_[cellIndex(x, z)]++] = b;
  }
}

void CellGrid::sortByCell(const std::vector<GridBox>& boxes, std::vector<std::uint32_t>& order) const {
  order.resize(boxes.size());
  if (columns_ == 0) {
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    return;
  }
  const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
  keys_.resize(boxes.size());
  counts_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const GridBox& b = boxes[i];
    keys_[i] = static_cast<std::uint32_t>(
        cellIndex(std::clamp(column(b.min[0]), 0, columns_ - 1), std::clamp(row(b.min[2]), 0, rows_ - 1)));
    ++counts_[keys_[i] + 1];
  }
  for (std::size_t i = 0; i < cells; ++i) counts_[i + 1] += counts_[i];
  for (std::uint32_t i = 0; i < boxes.size(); ++i) order[counts_[keys_[i]]++] = i;
}

}  // namespace engine::physics
