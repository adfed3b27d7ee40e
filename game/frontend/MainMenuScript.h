#pragma once
// The main menu: first-run values of the saved progress, the cash labels, Play (which opens the
// day-selection panel), a rewarded video worth 100 cash, more games, rating, and the back key's
// exit dialog, whose yes hands exiting to the host.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

class MainMenuScript : public engine::Behaviour {
 public:
  // Its first child carries the clip "MM_Button_appearance".
  engine::Ref<engine::GameObject> mainMenu_UI;
  // Its first child carries the clip "LevelSelection_Appearance".
  engine::Ref<engine::GameObject> LevelSelection_UI;
  // Carries the clip "ExitDialog_Appearance".
  engine::Ref<engine::GameObject> exit_Dialog;
  engine::Ref<engine::AudioSource> dialog_audio;
  engine::Ref<engine::GameObject> MM_Background;
  // Whether the back key may open the exit dialog; false while the day selection is open.
  bool exitBool = true;
  engine::Ref<engine::Animator> player_Animation;
  engine::Ref<engine::Text> cash_text;
  engine::Ref<engine::Text> cash_text1;

  static constexpr int kFirstCash = 10;
  static constexpr int kVideoCash = 100;

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  // First start: cash 10, day 1 unlocked. Then both labels show the stored cash.
  void InitialValues();
  void PlayButton_OnClick();
  engine::Routine StartDelay(float delayTime);
  void ExitButton_OnClick();
  engine::Routine ExitDialog_Delay();
  void Yes_ExitButton_OnClick();
  void No_ExitButton_OnClick();
  engine::Routine ExitNoDelay();
  void MoreAppsButton_OnClick();
  void RateusButton_OnClick();
  // The rewarded video worth 100 cash.
  void AD();
  // The host's answer to AD's video: true when it was watched.
  void ADResult(bool watched);

 private:
  static void payVideo(engine::PreferenceStore& prefs);
  void buttonsLeave();
};

}  // namespace game
