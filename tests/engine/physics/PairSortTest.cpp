// A step's touching pairs come out of the sort in key order, whatever the keys: few or many,
// serials small or near the top of their range, keys repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/PairSort.h"

using engine::physics::Pair;

namespace {

// Fills a vector with pairs of random serials, sorts it with sortPairs() and compares the keys
// with those from std::stable_sort. Each SortCase sets how many pairs there are and the range of
// serials, which decides how often keys repeat.
struct SortCase {
  const char* name;
  std::size_t count;
  std::uint32_t lowestSerial, serialSpan;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class PairSortCases : public ::testing::TestWithParam<SortCase> {};

TEST_P(PairSortCases, EndsInKeyOrderWithEveryPairKept) {
  const SortCase& c = GetParam();
  // The fixed seed gives the same serials on every run.
  std::mt19937 rng(11);
  // Both ends are included: highSerials reaches 0xFFFFFFFE without overflow, and a span of 0
  // always yields 42.
  std::uniform_int_distribution<std::uint32_t> serial(c.lowestSerial, c.lowestSerial + c.serialSpan);
  std::vector<Pair> pairs;
  for (std::uint32_t i = 0; i < c.count; ++i) {
    std::uint32_t a = serial(rng), b = serial(rng);
    if (a > b) std::swap(a, b);
    // The smaller serial fills the high half, widened before the shift. Slot a is the unique index
    // i, which identifies the pair after sorting.
    pairs.push_back(Pair{(std::uint64_t{a} << 32) | b, i, i + 1});
  }
  std::vector<Pair> expected = pairs;
  std::stable_sort(expected.begin(), expected.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  std::vector<Pair> scratch;
  engine::physics::sortPairs(pairs, scratch);
  ASSERT_EQ(pairs.size(), expected.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(pairs[i].key, expected[i].key) << "at " << i;
    // The slots travel with their key.
    const auto it = std::find_if(expected.begin(), expected.end(), [&](const Pair& p) { return p.a == pairs[i].a; });
    ASSERT_NE(it, expected.end());
    EXPECT_EQ(it->key, pairs[i].key);
    EXPECT_EQ(pairs[i].b, pairs[i].a + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairSortCases,
                         ::testing::Values(SortCase{"few", 40, 1, 500}, SortCase{"crowd", 5000, 1, 9000},
                                           SortCase{"highSerials", 3000, 0xFFFF0000u, 0xFFFEu},
                                           SortCase{"repeatedKeys", 2000, 7, 3},
                                           SortCase{"oneKey", 1000, 42, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
