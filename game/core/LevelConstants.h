#pragma once
// The day table: every lookup is by day - 1, for days 1 to 10. Fixed at build time.
#include <array>

namespace game {

struct LevelConstants {
  static constexpr int kDays = 10;
  static constexpr std::array<int, kDays> totalPenniesToCollect = {50, 50, 60, 60, 70, 70, 80, 80, 100, 90};
  static constexpr std::array<int, kDays> totalitemsToCollect = {3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
  static constexpr std::array<int, kDays> levelTime = {90, 80, 90, 100, 110, 120, 110, 120, 110, 110};
  // The keys of the objective texts in the game's text table (game/core/GameTexts.cpp).
  static constexpr std::array<const char*, kDays> levelObjective = {
      "objective.day1", "objective.day2", "objective.day3", "objective.day4", "objective.day5",
      "objective.day6", "objective.day7", "objective.day8", "objective.day9", "objective.day10",
  };
};

}  // namespace game
