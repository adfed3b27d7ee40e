#pragma once
// The splash: plays its sound shortly after the first frame and moves on to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SplashScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> splash_Audio;

  void describe(engine::Describer& d) override;
  void start() override;

  // 0.2 s, the sound, 2 s more, then "MainMenu" in place of the splash.
  engine::Routine GoingToMainMenu();
};

}  // namespace game
