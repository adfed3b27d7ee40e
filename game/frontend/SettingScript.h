#pragma once
// The main menu's settings dialog: a volume slider for every sound of the game, a switch for
// the menu music, and the privacy policy. Nothing here is stored: the volume lasts until the
// application ends, the music switch until the main menu is left.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Scrollbar;
}  // namespace engine

namespace game {

class SettingScript : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> MM_Music;
  engine::Ref<engine::GameObject> MM_BG;
  engine::Ref<engine::GameObject> setting_Dialog;
  // The volume last chosen with the slider, 0 to 1.
  float audioValue = 1.0f;
  engine::Ref<engine::Scrollbar> _scrollBar;

  void describe(engine::Describer& d) override;

  void SettingButton_OnClick();
  void CloseSettingButton_OnClick();
  // The slider moved: the master volume follows it.
  void SoundChange();
  void MusicChange();
  void PrivacyPolicy();
};

}  // namespace game
