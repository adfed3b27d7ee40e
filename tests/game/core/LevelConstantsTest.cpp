/*
 * Pins the per-day tables to literal expected values, one parameterised case per day, and checks
 * the objective texts found through their keys. A change to a day's balance or opening words has
 * to be made here too.
 */
#include <gtest/gtest.h>

#include "game/core/GameTexts.h"
#include "game/core/LevelConstants.h"
#include "tests/TestNames.h"

using game::LevelConstants;

namespace {

// The day counts from 1 while the tables count from 0, so day 10 is read at index 9.
struct DayRow {
  int day;
  int pennies;
  int items;
  int seconds;
  const char* objectiveStart;
};

class DayTableTest : public ::testing::TestWithParam<DayRow> {};

TEST_P(DayTableTest, RowMatchesTheDay) {
  const DayRow& row = GetParam();
  const int i = row.day - 1;
  EXPECT_EQ(LevelConstants::totalPenniesToCollect[i], row.pennies);
  EXPECT_EQ(LevelConstants::totalitemsToCollect[i], row.items);
  EXPECT_EQ(LevelConstants::levelTime[i], row.seconds);
  const game::GameText* objective = game::findGameText(LevelConstants::levelObjective[i]);
  ASSERT_NE(objective, nullptr) << LevelConstants::levelObjective[i];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(std::string(objective->zh).rfind(row.objectiveStart, 0), 0u) << objective->zh;
}

INSTANTIATE_TEST_SUITE_P(AllDays, DayTableTest,
                         ::testing::Values(DayRow{1, 50, 3, 90, "-第1天-"}, DayRow{2, 50, 4, 80, "-第二天-"},
                                           DayRow{3, 60, 4, 90, "-第三天-"}, DayRow{4, 60, 5, 100, "-第4天-"},
                                           DayRow{5, 70, 5, 110, "-第5天-"}, DayRow{6, 70, 6, 120, "-第6天-"},
                                           DayRow{7, 80, 6, 110, "-第7天-"}, DayRow{8, 80, 7, 120, "-第8天-"},
                                           DayRow{9, 100, 7, 110, "-第9天-"}, DayRow{10, 90, 8, 110, "-第10天-"}),
    ([](const auto& info) { return "Day" + std::to_string(info.param.day); }));

// The size check comes first because size() - 2 would wrap round on a shorter text. The plain
// suite can share its name with the parameterised one, whose cases run under AllDays/DayTableTest.
TEST(DayTableTest, FirstObjectiveEndsWithOneSpace) {
  ASSERT_NE(game::findGameText(LevelConstants::levelObjective[0]), nullptr);
  const std::string first = game::findGameText(LevelConstants::levelObjective[0])->zh;
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first.back(), ' ');
  EXPECT_NE(first[first.size() - 2], ' ');
}

}  // namespace
