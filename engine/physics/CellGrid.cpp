#include "engine/physics/CellGrid.h"

namespace engine::physics {

void CellGrid::build() {
  oversize_.clear();
  starts_.clear();
  entries_.clear();
  bucketOf_.clear();
  // First the cell entries of every box, then a counting sort of them by bucket.
  std::size_t cells = 0;
  for (std::uint32_t k = 0; k < boxes_.size(); ++k) {
    const std::int64_t n = cellCount(boxes_[k]);
    if (n > kMaxCells) oversize_.push_back(k);
    else cells += static_cast<std::size_t>(n);
  }
  if (cells == 0) return;
  std::uint32_t buckets = 64;
  while (buckets < 2 * cells) buckets *= 2;
  mask_ = buckets - 1;
  starts_.assign(buckets + 1, 0);
  bucketOf_.reserve(cells);
  for (const GridBox& b : boxes_) {
    if (isOversize(b)) continue;
    for (int x = cellOf(b.min[0]), x1 = cellOf(b.max[0]); x <= x1; ++x)
      for (int z = cellOf(b.min[2]), z1 = cellOf(b.max[2]); z <= z1; ++z) {
        const std::uint32_t bucket = hash(x, z);
        bucketOf_.push_back(bucket);
        ++starts_[bucket + 1];
      }
  }
  for (std::uint32_t i = 0; i < buckets; ++i) starts_[i + 1] += starts_[i];
  entries_.resize(cells);
  next_.assign(starts_.begin(), starts_.end() - 1);  // each bucket's write position
  std::size_t e = 0;
  for (const GridBox& b : boxes_) {
    if (isOversize(b)) continue;
    for (std::int64_t i = 0, n = cellCount(b); i < n; ++i) entries_[next_[bucketOf_[e++]]++] = b;
  }
}

}  // namespace engine::physics
