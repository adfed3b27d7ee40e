/*
 * Starts the game from a single button: the handler writes the day number into the shared
 * GameConstants, then asks the scene manager for the gameplay scene.
 */
#include "game/frontend/MainMenuPlaceholder.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameConstants.h"

namespace game {

void MainMenuPlaceholder::describe(engine::Describer& d) { d.op("Play_OnClick", &MainMenuPlaceholder::Play_OnClick); }

void MainMenuPlaceholder::Play_OnClick() {
  GameConstants::levelNo = 1;
  auto* scenes = world().system<engine::SceneManager>();
  // A missing scene manager and a refused load end in the same error line.
  if (!scenes || !scenes->loadScene("GamePlay")) world().log().error("MainMenuPlaceholder: the GamePlay scene did not load");
}

}  // namespace game
