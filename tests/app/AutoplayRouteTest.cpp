// The autoplay's walkability grid over the shipped GamePlay scene: probed tile by tile first, it
// holds exactly the cells that a probe of each cell on its own finds blocked.
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayRoute.h"
#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/GameStateReset.h"

namespace {

TEST(AutoplayRoute, TheGridHoldsWhatEachCellsOwnProbeFinds) {
  gametest::resetGameState();
  auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  ASSERT_TRUE(world->system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  app::AutoplayRoute route;
  route.next(*world, {0, 0, 0}, {10, 0, 10}, 0.0);  // builds the grid
  int blocked = 0, free = 0, differ = 0;
  for (float z = -79.5f; z < 80.0f; z += 1.0f)
    for (float x = -79.5f; x < 80.0f; x += 1.0f) {
      const glm::vec3 at{x, 0.0f, z};
      const bool probed = route.probedBlocked(*world, at);
      (probed ? blocked : free) += 1;
      if (route.walkable(at) == probed && ++differ <= 5) ADD_FAILURE() << "the grid and the probe differ at " << x << ", " << z;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(blocked, 1000) << "the city's houses stand on the grid";
  EXPECT_GT(free, 1000) << "and its streets are open";
  gametest::resetGameState();
}

}  // namespace
