#include "game/frontend/SplashScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneRefs.h"

namespace game {

void SplashScreen::describe(engine::Describer& d) { d.field("splash_Audio", splash_Audio); }

void SplashScreen::start() { startRoutine(GoingToMainMenu()); }

engine::Routine SplashScreen::GoingToMainMenu() {
  co_await engine::seconds(0.2f);
  if (auto* audio = need(splash_Audio, world().log(), "SplashScreen.splash_Audio")) audio->play();
  co_await engine::seconds(2.0f);
  auto* scenes = world().system<engine::SceneManager>();
  if (scenes == nullptr || !scenes->loadScene("MainMenu")) world().log().error("SplashScreen: the scene \"MainMenu\" did not load");
}

}  // namespace game
