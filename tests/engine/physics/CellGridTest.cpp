// The trigger pass's grid of boxes must find exactly the boxes a brute-force scan finds, once
// each and with their own shapes, whatever the boxes look like: negative places, boxes across many cells, boxes too big
// for cells, one far away that coarsens the cells, and boxes that are not numbers. Boxes of the
// querying box's own body are never found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/CellGrid.h"

using engine::physics::CellGrid;
using engine::physics::GridBox;

namespace {

GridBox boxAt(float x, float y, float z, float sx, float sy, float sz, std::uint32_t slot) {
  GridBox b{};
  b.min[0] = x;
  b.min[1] = y;
  b.min[2] = z;
  b.max[0] = x + sx;
  b.max[1] = y + sy;
  b.max[2] = z + sz;
  b.slot = slot;
  return b;
}

// A shape that names its box, to check that each box comes with its own.
engine::physics::Solid shapeOf(const GridBox& b) {
  engine::physics::Solid s;
  s.p0[0] = static_cast<float>(b.slot);
  return s;
}

bool overlap(const GridBox& a, const GridBox& b) {
  for (int i = 0; i < 3; ++i)
    if (!(a.min[i] <= b.max[i] && a.max[i] >= b.min[i])) return false;
  return true;
}

struct GridCase {
  const char* name;
  bool farOutlier;  // one box 10,000 km away
  bool hugeBoxes;   // boxes too big for cells
  bool notANumber;  // a box with NaN and one with infinite corners
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class CellGridCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(CellGridCases, FindsWhatAScanFindsOnceEach) {
  const GridCase& c = GetParam();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-300.0f, 300.0f), size(0.1f, 20.0f), height(-5.0f, 5.0f);
  std::vector<GridBox> boxes;
  for (std::uint32_t i = 0; i < 400; ++i) {
    boxes.push_back(boxAt(across(rng), height(rng), across(rng), size(rng), size(rng), size(rng), i));
    boxes.back().body = i % 5;  // four bodies, and boxes without one
  }
  // Boxes that touch exactly at a cell border, and one lying on a border.
  boxes.push_back(boxAt(8.0f, 0, 8.0f, 8.0f, 1, 8.0f, 1000));
  boxes.push_back(boxAt(16.0f, 0, 16.0f, 1.0f, 1, 1.0f, 1001));
  if (c.farOutlier) boxes.push_back(boxAt(1e7f, 0, -1e7f, 2, 2, 2, 1002));
  if (c.hugeBoxes) {
    boxes.push_back(boxAt(-2000, -1, -2000, 4000, 2, 4000, 1003));  // a ground plane
    boxes.push_back(boxAt(-150, 0, 40, 3000, 3, 1, 1004));          // a long wall
    boxes.back().body = 2;
  }
  if (c.notANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    boxes.push_back(boxAt(nan, 0, 0, 1, 1, 1, 1005));
    boxes.push_back(boxAt(-inf, 0, 0, 1, 1, 1, 1006));
    boxes.back().max[0] = inf;
  }
  CellGrid grid;
  for (const GridBox& b : boxes) grid.add(b, shapeOf(b));
  grid.build();

  std::vector<GridBox> queries;
  for (std::uint32_t i = 0; i < 600; ++i) {
    queries.push_back(boxAt(across(rng) * 1.2f, height(rng), across(rng) * 1.2f, size(rng), size(rng), size(rng), i));
    queries.back().body = i % 3;
  }
  queries.push_back(boxAt(-400, -10, -400, 800, 20, 800, 2000));  // wider than a query walks cell by cell
  queries.push_back(queries.back());
  queries.back().body = 2;
  queries.push_back(boxAt(5000, 0, 5000, 1, 1, 1, 2001));        // wholly outside the boxes
  queries.push_back(boxAt(16.0f, 0, 16.0f, 0, 1, 0, 2002));       // a point on a cell corner
  for (const GridBox& q : queries) {
    std::map<std::uint32_t, int> found;
    grid.query(q, [&](const GridBox& b, const engine::physics::Solid& shape) {
      ++found[b.slot];
      EXPECT_EQ(shape.p0[0], static_cast<float>(b.slot)) << "box " << b.slot << " came with another's shape";
    });
    std::map<std::uint32_t, int> expected;
    for (const GridBox& b : boxes)
      if (overlap(b, q) && (q.body == 0 || b.body != q.body)) expected[b.slot] = 1;
    ASSERT_EQ(found, expected) << "query " << q.slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, CellGridCases,
                         ::testing::Values(GridCase{"city", false, false, false},
                                           GridCase{"farOutlier", true, false, false},
                                           GridCase{"hugeBoxes", false, true, false},
                                           GridCase{"notANumber", false, false, true},
                                           GridCase{"allAtOnce", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellGrid, SortByCellOrdersQueriesAlongTheGridAndKeepsEveryOneWithItsShape) {
  CellGrid grid;
  // Cells start at x = 0: a box spans 0..200 on both axes.
  grid.add(boxAt(0, 0, 0, 1, 1, 1, 0), engine::physics::Solid{});
  grid.add(boxAt(199, 0, 199, 1, 1, 1, 1), engine::physics::Solid{});
  grid.build();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-20.0f, 220.0f);
  std::vector<GridBox> movers;
  std::vector<engine::physics::Solid> shapes;
  for (std::uint32_t i = 0; i < 300; ++i) {
    movers.push_back(boxAt(across(rng), 0, across(rng), 0.6f, 1.8f, 0.6f, i));
    shapes.push_back(shapeOf(movers.back()));
  }
  auto expectSameMovers = [&](const std::vector<GridBox>& sorted, const std::vector<engine::physics::Solid>& sortedShapes) {
    ASSERT_EQ(sorted.size(), movers.size());
    ASSERT_EQ(sortedShapes.size(), movers.size());
    std::vector<std::uint32_t> slots;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      slots.push_back(sorted[k].slot);
      EXPECT_EQ(sortedShapes[k].p0[0], static_cast<float>(sorted[k].slot)) << "a box lost its shape";
      EXPECT_EQ(sorted[k].min[0], movers[sorted[k].slot].min[0]);
    }
    std::sort(slots.begin(), slots.end());
    for (std::uint32_t i = 0; i < slots.size(); ++i) ASSERT_EQ(slots[i], i) << "not a permutation";
  };
  std::vector<GridBox> sorted;
  std::vector<engine::physics::Solid> sortedShapes;
  grid.sortByCell(movers, shapes, sorted, sortedShapes);
  expectSameMovers(sorted, sortedShapes);
  // Column by column along x (movers outside the grid count as its edge columns).
  auto column = [&](const GridBox& b) { return std::clamp(static_cast<int>(std::floor(b.min[0] / 8.0f)), 0, 24); };
  for (std::size_t k = 1; k < sorted.size(); ++k) EXPECT_LE(column(sorted[k - 1]), column(sorted[k]));

  CellGrid empty;
  empty.build();
  empty.sortByCell(movers, shapes, sorted, sortedShapes);
  expectSameMovers(sorted, sortedShapes);
}

}  // namespace
