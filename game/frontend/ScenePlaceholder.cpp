/*
 * Waits for a set time and then loads the scene named in the scene data; start checks the name and
 * moveOn does the waiting and loading.
 */
#include "game/frontend/ScenePlaceholder.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ScenePlaceholder::describe(engine::Describer& d) {
  d.field("nextScene", nextScene);
  d.field("delay", delay);
}

void ScenePlaceholder::start() {
  if (nextScene.empty()) {
    world().log().error("ScenePlaceholder on \"" + gameObject().name() + "\": nextScene is empty");
    return;
  }
  startRoutine(moveOn());
}

engine::Routine ScenePlaceholder::moveOn() {
  // A delay of zero or less skips the wait altogether.
  if (delay > 0.0f) co_await engine::seconds(delay);
  auto* scenes = world().system<engine::SceneManager>();
  if (!scenes || !scenes->loadScene(nextScene))
    world().log().error("ScenePlaceholder: scene \"" + nextScene + "\" did not load");
}

}  // namespace game
