#include "game/day/TutorialPanel.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SceneRefs.h"

namespace game {

void TutorialPanel::describe(engine::Describer& d) {
  d.field("panel", panel);
  d.op("ShowIfFirstTime", &TutorialPanel::ShowIfFirstTime);
  d.op("Close", &TutorialPanel::Close);
}

bool TutorialPanel::finishedBefore(engine::World& world) { return world.prefs().getInt(prefkeys::kPlayerFirstTime) == 1; }

void TutorialPanel::ShowIfFirstTime() {
  if (finishedBefore(world())) return;
  if (GameManager* registry = GameManager::instance(world(), "TutorialPanel.ShowIfFirstTime"))
    setShown(registry->player_UI, false, world().log(), "GameManager.player_UI");
  setShown(panel, true, world().log(), "TutorialPanel.panel");
}

void TutorialPanel::Close() { setShown(panel, false, world().log(), "TutorialPanel.panel"); }

}  // namespace game
