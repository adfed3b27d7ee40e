#include "game/day/TutorialPanel.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/registry/GameManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void TutorialPanel::describe(engine::Describer& d) {
  d.field("panel", panel, engine::kRequired);
  d.op("ShowIfFirstTime", &TutorialPanel::ShowIfFirstTime);
  d.op("Close", &TutorialPanel::Close);
}

bool TutorialPanel::finishedBefore(engine::World& world) { return world.prefs().getInt(prefkeys::kPlayerFirstTime) == 1; }

void TutorialPanel::ShowIfFirstTime() {
  if (finishedBefore(world())) return;
  if (GameManager* registry = GameManager::instance(world(), "TutorialPanel.ShowIfFirstTime"))
    registry->player_UI->setActive(false);
  panel->setActive(true);
}

void TutorialPanel::Close() { panel->setActive(false); }

}  // namespace game
