#pragma once
// The day-selection panel of the main menu: a strip of ten day pictures on four pages, lock
// overlays on the days not yet unlocked, a highlight on the chosen one, the lock dialog, and the
// start and back buttons. Start hands over to the loading panel, which loads the gameplay scene.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LoadingScript;
class MainMenuScript;

class LevelSelectionScript : public engine::Behaviour {
 public:
  engine::Ref<MainMenuScript> mainMenuScript;
  // The loading panel's driver; it receives the scene name.
  engine::Ref<LoadingScript> _loadingScript;
  engine::Ref<engine::GameObject> loading_UI;
  // Its first child carries the clip "MM_Button_appearance".
  engine::Ref<engine::GameObject> mainMenu_UI;
  // This panel; its first child carries the clip "LevelSelection_Appearance".
  engine::Ref<engine::GameObject> levelSelection_UI;
  // Carries the clip "Locked Dialog Appearance".
  engine::Ref<engine::GameObject> lockDialog;
  // Entry d - 1 covers day d.
  std::vector<engine::Ref<engine::GameObject>> locked_Images;
  // The row of day pictures that moves sideways when paging.
  engine::Ref<engine::GameObject> levelImage_Child;
  engine::Ref<engine::Transform> hover_Image;
  engine::Ref<engine::GameObject> prevLevel_Button;
  engine::Ref<engine::GameObject> nextLevel_Button;
  int currentCash = 0;
  int currentLevelNumber = 1;
  int UnLockedLevelNumber = 1;
  std::vector<engine::Ref<engine::GameObject>> LevelImages_Objects;
  engine::Ref<engine::AudioSource> dialog_audio;
  engine::Ref<engine::Animator> player_Animator;
  engine::Ref<engine::Text> currentCash_text;
  // The page of the strip on screen, 0 to 3.
  int ii = 0;
  // False while the strip moves.
  bool readyToClick = true;

  // One page of the strip, in its local x.
  static constexpr float kPageWidth = 970.0f;
  static constexpr int kLastPage = 3;
  static constexpr float kPageSeconds = 0.5f;

  void describe(engine::Describer& d) override;
  void start() override;

  void InitialValue();
  void RemoveLockImages();
  void PressedLeveButton_OnClick(int pressedLeveNumber);
  // Click is the pressed picture's object, named with its day number.
  void SetZoomTo_LevelImages(engine::Ref<engine::GameObject> Click);
  void SetDefaultZoom_Leveimages();
  void NextButton_OnClick();
  void PreviousButton_OnClick();
  void makeReadyToClick();
  void Locked_OKBUtton_OnClick();
  engine::Routine LockDialog_Delay();
  void StartButton_OnClick();
  void BackButton_OnClick();
  engine::Routine BackToMM_Delay();

 private:
  void tint(engine::GameObject& button, bool possible);
  void movePage(float by);
};

}  // namespace game
