// The autoplay reaches the shipped GamePlay scene only through a player's inputs, when a player
// has them: while the objective dialog hides the controls, its character cannot walk, so he is
// still where the day put him when the dialog's OK is pressed; after it, he walks and wins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "app/Autoplay.h"
#include "app/Bootstrap.h"
#include "app/PlayerHands.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/player/TpsPlayerController.h"

namespace {

bool boundTo(const engine::Selectable* selectable, const std::string& operation) {
  const auto* button = dynamic_cast<const engine::Button*>(selectable);
  if (button == nullptr) return false;
  return engine::findBinding(button->onClick, [&](const engine::Binding& b) { return b.operation == operation; });
}

glm::vec3 playerPosition() {
  game::GameManager* registry = game::GameManager::_Instence.get();
  const game::TpsPlayerController* player = registry ? registry->_tpsPlayerContoller.get() : nullptr;
  return player ? player->transform().position() : glm::vec3(0.0f);
}

// Pointer hands that note where the player stands when the objective's OK is tapped.
class WatchingHands : public app::PointerHands {
 public:
  std::optional<glm::vec3> atOk;

  void tap(engine::World& world, glm::vec2 at) override {
    if (!atOk && boundTo(world.system<engine::UiSystem>()->selectableAt(at), "OkButton_OnClick"))
      atOk = playerPosition();
    PointerHands::tap(world, at);
  }
};

class AutoplayInputs : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayInputs, StandsAtTheSpawnPointUntilTheObjectiveIsAcceptedThenWins) {
  const int day = GetParam();
  auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 1);  // a returning player: no tutorial
  game::GameConstants::levelNo = day;
  ASSERT_TRUE(world->system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  world->step(1.0f / 60.0f);
  const glm::vec3 spawn = playerPosition();

  WatchingHands hands;
  app::Autoplay driver(day, &hands);
  const int frames = static_cast<int>((driver.timeBudget() + 5.0) * 60.0);
  for (int frame = 0; frame < frames && !driver.finished(); ++frame) {
    driver.beforeFrame(*world);
    world->step(1.0f / 60.0f);
  }
  ASSERT_TRUE(hands.atOk.has_value()) << "the objective's OK was never pressed";
  EXPECT_LT(glm::distance(*hands.atOk, spawn), 0.01f)
      << "he had walked from (" << spawn.x << ", " << spawn.z << ") to (" << hands.atOk->x << ", " << hands.atOk->z
      << ") before the day started";
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(driver.exitCode(), 0) << driver.message();
}

INSTANTIATE_TEST_SUITE_P(CoinAndItemDays, AutoplayInputs, ::testing::Values(1, 2),
                         [](const auto& info) { return "Day" + std::to_string(info.param); });

}  // namespace
