/*
 * Shows the tutorial panel in place of the player's controls and sets the shared isTutorialOpen
 * flag for the time it is up. ShowIfFirstTime raises panel and flag together, Close lowers them,
 * and awake and onDestroy clear the flag as well.
 */
#include "game/day/TutorialPanel.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void TutorialPanel::describe(engine::Describer& d) {
  d.field("panel", panel, engine::kRequired);
  d.field("goal", goal, engine::kRequired);
  d.field("coinDayGoal", coinDayGoal);
  d.field("itemDayGoal", itemDayGoal);
  d.op("ShowIfFirstTime", &TutorialPanel::ShowIfFirstTime);
  d.op("Close", &TutorialPanel::Close);
}

void TutorialPanel::awake() { GameConstants::isTutorialOpen = false; }

void TutorialPanel::onDestroy() { GameConstants::isTutorialOpen = false; }

bool TutorialPanel::finishedBefore(engine::World& world) { return world.prefs().getInt(prefkeys::kPlayerFirstTime) == 1; }

void TutorialPanel::ShowIfFirstTime() {
  if (finishedBefore(world())) return;
  if (GameManager* registry = GameManager::instance(world(), "TutorialPanel.ShowIfFirstTime"))
    registry->player_UI->setActive(false);
  // Even days take the item goal, odd days the coin goal: day 4 uses itemDayGoal, day 5
  // coinDayGoal.
  const std::string& today = GameConstants::levelNo % 2 == 0 ? itemDayGoal : coinDayGoal;
  // An empty key leaves the goal text as it was.
  if (!today.empty()) goal->setKey(today);
  panel->setActive(true);
  GameConstants::isTutorialOpen = true;
}

void TutorialPanel::Close() {
  panel->setActive(false);
  GameConstants::isTutorialOpen = false;
}

}  // namespace game
