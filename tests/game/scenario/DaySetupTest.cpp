// Each day switches on its own content root, objective bar and spawn point in the one city, and
// coin days point at their begging spot.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelConstants.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "tests/game/scenario/ScenarioFixture.h"
#include "tests/TestNames.h"

namespace scenario {
namespace {

class DaySetupTest : public ScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(DaySetupTest, TheDayHasItsContentBarSpawnAndPointer) {
  const int day = GetParam();
  game::GameConstants::levelNo = day;
  loadScene("GamePlay");
  world->step(kFrame);

  for (int d = 1; d <= game::LevelConstants::kDays; ++d) {
    SCOPED_TRACE("day root " + std::to_string(d));
    EXPECT_EQ(object("Day" + std::to_string(d)).activeLocally(), d == day);
    EXPECT_EQ(object("ObjectiveBar" + std::to_string(d)).activeLocally(), d == day);
  }
  const glm::vec3 spawn = object("SpawnDay" + std::to_string(day)).transform().position();
  engine::Transform& player = object("Player").transform();
  EXPECT_LT(glm::distance(player.position(), spawn), 0.5f);
  // The follow camera starts behind him, looking the way he faces (moved out a little towards
  // the street when a house front stands beside him).
  engine::Transform& camera = object("PlayerCamera").transform();
  const glm::vec3 behind = player.position() - camera.position();
  const glm::vec2 facing = glm::normalize(glm::vec2(player.forward().x, player.forward().z));
  EXPECT_GT(glm::dot(glm::normalize(glm::vec2(behind.x, behind.z)), facing), 0.8f);
  EXPECT_GT(glm::dot(glm::normalize(glm::vec2(camera.forward().x, camera.forward().z)), facing), 0.9f);

  auto& pointer = object("ObjectivePointer");
  const bool coinDay = day % 2 == 1;
  EXPECT_EQ(pointer.activeLocally(), coinDay);
  if (coinDay) {
    auto* calculator = pointer.getComponent<game::IntelligentDistanceCalculator>();
    ASSERT_NE(calculator, nullptr);
    engine::Transform* target = calculator->targetDestination.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject().name(), "ArrowTarget" + std::to_string((day + 1) / 2));
    // The spot lies where that day's cardboard is.
    const glm::vec3 spot = object("Day" + std::to_string(day)).transform().child(0)->position();
    EXPECT_LT(glm::distance(glm::vec2(spot.x, spot.z), glm::vec2(target->position().x, target->position().z)), 0.1f);
    EXPECT_EQ(object("CoinCounter").getComponent<engine::Text>()->text(),
              "0/" + std::to_string(game::LevelConstants::totalPenniesToCollect[static_cast<std::size_t>(day - 1)]));
  } else {
    EXPECT_EQ(object("ItemCounter").getComponent<engine::Text>()->text(),
              "0/" + std::to_string(game::LevelConstants::totalitemsToCollect[static_cast<std::size_t>(day - 1)]));
  }
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDay, DaySetupTest, ::testing::Range(1, game::LevelConstants::kDays + 1),
    ([](const auto& info) { return "Day" + std::to_string(info.param); }));

}  // namespace
}  // namespace scenario
