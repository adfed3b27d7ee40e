#pragma once
// Plays the game's sound effects on request by name, so callers never hold clips themselves,
// and carries the process-wide master mute.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundMangerScript : public engine::Behaviour {
 public:
  // The main effects source: the one on this object, taken on the first frame.
  engine::Ref<engine::AudioSource> audioSource_Component;
  // The day's music and the results jingle's source. Optional: the main menu's manager plays
  // only clicks and has neither.
  engine::Ref<engine::AudioSource> gamePlay_AudioSource_Component;
  engine::Ref<engine::AudioSource> GameoverAudioSource_Component;

  engine::AssetRef<engine::AudioClip> buttonClick_Clip;
  engine::AssetRef<engine::AudioClip> selection_Clip;
  engine::AssetRef<engine::AudioClip> mainmenu_Clip;
  engine::AssetRef<engine::AudioClip> levelComplete_Clip;
  engine::AssetRef<engine::AudioClip> levelFailed_Clip;
  engine::AssetRef<engine::AudioClip> xpIncreament_Clip;
  engine::AssetRef<engine::AudioClip> xpDecreament_Clip;
  engine::AssetRef<engine::AudioClip> coinCollect;
  engine::AssetRef<engine::AudioClip> parkingComplete_Clip;
  engine::AssetRef<engine::AudioClip> carPurchased_Clip;
  engine::AssetRef<engine::AudioClip> timerWarning_Clip;

  // True while all audio is muted; survives scene loads. The running world's switch (each
  // world has its own: GameState::AudioOn_OFF).
  static inline GameStateField<&GameState::AudioOn_OFF> AudioOn_OFF;

  void describe(engine::Describer& d) override;
  void start() override;

  // The name is matched exactly, letter case included.
  void PlayAudioClip(std::string currentClipName);
  void MuteCompleteAudio();

 private:
  void takeOwnSource();
  // The main effects source, taken early when a sound is asked for before the first frame.
  engine::AudioSource* mainSource();
  void oneShot(const engine::AssetRef<engine::AudioClip>& clip);
  void replace(const engine::AssetRef<engine::AudioClip>& clip);
  void jingle(const engine::AssetRef<engine::AudioClip>& clip);
};

}  // namespace game
