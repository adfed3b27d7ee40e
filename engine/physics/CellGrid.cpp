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
  for (std::uint32_t k = 0; k < boxes_.size(); ++k) boxes_[k].shape = k;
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
  const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
  // The boxes and their shapes in the order of their first cell, those too big for cells last.
  auto firstCell = [&](const GridBox& b) {
    return isOversize(b) ? cells : cellIndex(column(b.min[0]), row(b.min[2]));
  };
  counts_.assign(cells + 2, 0);
  for (const GridBox& b : boxes_) ++counts_[firstCell(b) + 1];
  for (std::size_t i = 0; i <= cells; ++i) counts_[i + 1] += counts_[i];
  sortedBoxes_.resize(boxes_.size());
  sortedShapes_.resize(boxes_.size());
  for (std::size_t k = 0; k < boxes_.size(); ++k) {
    const std::uint32_t at = counts_[firstCell(boxes_[k])]++;
    sortedBoxes_[at] = boxes_[k];
    sortedBoxes_[at].shape = at;
    sortedShapes_[at] = shapes_[k];
  }
  boxes_.swap(sortedBoxes_);
  shapes_.swap(sortedShapes_);
  for (std::uint32_t k = static_cast<std::uint32_t>(inCells); k < boxes_.size(); ++k) oversize_[k - inCells] = k;
  // A counting sort of every box's cell entries by cell.
  starts_.assign(cells + 1, 0);
  for (std::size_t k = 0; k < inCells; ++k) {
    const GridBox& b = boxes_[k];
    for (int x = column(b.min[0]), x1 = column(b.max[0]); x <= x1; ++x)
      for (int z = row(b.min[2]), z1 = row(b.max[2]); z <= z1; ++z) ++starts_[cellIndex(x, z) + 1];
  }
  for (std::size_t i = 0; i < cells; ++i) starts_[i + 1] += starts_[i];
  entries_.resize(starts_[cells]);
  counts_.assign(starts_.begin(), starts_.end() - 1);  // each cell's write position
  for (std::size_t k = 0; k < inCells; ++k) {
    const GridBox& b = boxes_[k];
    const Entry entry{{b.min[0], b.min[1], b.min[2]}, {b.max[0], b.max[1], b.max[2]}, static_cast<std::uint32_t>(k), b.body};
    for (int x = column(b.min[0]), x1 = column(b.max[0]); x <= x1; ++x)
      for (int z = row(b.min[2]), z1 = row(b.max[2]); z <= z1; ++z) entries_[counts_[cellIndex(x, z)]++] = entry;
  }
}

void CellGrid::sortByCell(const std::vector<GridBox>& boxes, const std::vector<Solid>& shapes,
                          std::vector<GridBox>& sortedBoxes, std::vector<Solid>& sortedShapes) const {
  sortedBoxes.resize(boxes.size());
  sortedShapes.resize(boxes.size());
  if (columns_ == 0) {
    std::copy(boxes.begin(), boxes.end(), sortedBoxes.begin());
    std::copy(shapes.begin(), shapes.end(), sortedShapes.begin());
    return;
  }
  const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
  keys_.resize(boxes.size());
  counts_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    keys_[i] = static_cast<std::uint32_t>(firstCellOf(boxes[i]));
    ++counts_[keys_[i] + 1];
  }
  for (std::size_t i = 0; i < cells; ++i) counts_[i + 1] += counts_[i];
  // Scattered rather than gathered: the writes need not wait for each other.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::uint32_t at = counts_[keys_[i]]++;
    sortedBoxes[at] = boxes[i];
    sortedShapes[at] = shapes[i];
  }
}

}  // namespace engine::physics
