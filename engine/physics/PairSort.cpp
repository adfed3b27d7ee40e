#include "engine/physics/PairSort.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine::physics {

void sortPairs(std::vector<Pair>& pairs, std::vector<Pair>& scratch) {
  constexpr std::size_t kRadixFrom = 512;  // below this a comparison sort is quicker
  if (pairs.size() < kRadixFrom) {
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    return;
  }
  // Bits above the highest that varies are the same in every key, and need no pass.
  std::uint64_t all = 0, none = ~std::uint64_t{0};
  for (const Pair& p : pairs) {
    all |= p.key;
    none &= p.key;
  }
  const int bits = 64 - std::countl_zero(all ^ none);
  constexpr int kDigit = 11;
  scratch.resize(pairs.size());
  std::array<std::uint32_t, (1u << kDigit) + 1> counts;
  for (int shift = 0; shift < bits; shift += kDigit) {
    counts.fill(0);
    for (const Pair& p : pairs) ++counts[((p.key >> shift) & ((1u << kDigit) - 1)) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    for (const Pair& p : pairs) scratch[counts[(p.key >> shift) & ((1u << kDigit) - 1)]++] = p;
    pairs.swap(scratch);
  }
}

}  // namespace engine::physics
