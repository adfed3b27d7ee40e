/*
 * Holds the objective text keys in day order: day 1 sits at index 0, day 10 at index 9.
 */
#include "game/core/LevelConstants.h"

namespace game {

const std::array<std::string, LevelConstants::kDays> LevelConstants::levelObjective = {
    "objective.day1",
    "objective.day2",
    "objective.day3",
    "objective.day4",
    "objective.day5",
    "objective.day6",
    "objective.day7",
    "objective.day8",
    "objective.day9",
    "objective.day10",
};

}  // namespace game
