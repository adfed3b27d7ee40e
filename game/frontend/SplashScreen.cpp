/*
 * Times the splash with one routine begun in start: a short pause, the sound, a longer pause, then
 * the main menu.
 */
#include "game/frontend/SplashScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace game {

void SplashScreen::describe(engine::Describer& d) { d.field("splash_Audio", splash_Audio, engine::kRequired); }

void SplashScreen::start() { startRoutine(GoingToMainMenu()); }

engine::Routine SplashScreen::GoingToMainMenu() {
  co_await engine::seconds(0.2f);
  splash_Audio->play();
  // Counted from the start of the sound, so the load is requested about 2.2 s after the routine
  // begins.
  co_await engine::seconds(2.0f);
  auto* scenes = world().system<engine::SceneManager>();
  if (scenes == nullptr || !scenes->loadScene("MainMenu")) world().log().error("SplashScreen: the scene \"MainMenu\" did not load");
}

}  // namespace game
