#pragma once
// The gameplay scene's driver: sets up the chosen day, keeps the objective counter, hands a won
// day to the results panel, shows the wall clock and owns the in-day controls.
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/services/Application.h"

namespace engine {
class Animation;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class IntelligentDistanceCalculator;

class GamePlayScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> wakeUp_Animation;
  std::vector<engine::Ref<engine::GameObject>> LevelsObject;
  std::vector<engine::Ref<engine::GameObject>> LevelSpawnPoint;
  int currentLevel_No = 1;
  engine::Ref<engine::Text> objective_Text;
  engine::Ref<engine::Text> day_Text;
  engine::Ref<engine::GameObject> objective_Dialog;
  std::vector<engine::Ref<engine::GameObject>> currentObjective_Bar;
  engine::Ref<engine::Text> itemToCollect_Text;
  int totalItemsToCollect = 0;
  int currentCollected_Items = 0;
  engine::Ref<engine::Text> pennisCollect_Text;
  int totalPenniesToCollect = 0;
  int currentCollected_Pennis = 0;
  engine::Ref<IntelligentDistanceCalculator> _intelligentArrow;
  std::vector<engine::Ref<engine::Transform>> arrowTarget;
  int totalCashInPocket = 0;

  std::vector<engine::Ref<engine::GameObject>> policeStars;
  int activeStarts = 0;
  engine::Ref<engine::GameObject> pauseHint;

  // Seconds between the character's death and the failed results panel, so the fall is seen.
  float deathToResultsDelay = 2.0f;

  void describe(engine::Describer& d) override;
  void awake() override;
  void start() override;
  // The back key (Escape on the desktop): pauses a running day, and closes the pause dialog.
  void update() override;

  void InitialValues();
  void LevelSetting();
  void LevelObjective();
  void SpawnPlayer();
  void PlayerAwake();

  void OkButton_OnClick();
  void Objective_Button_OnClick();
  void ItemCollected();
  void PenniesCollected();

  void PauseButton_OnClick();
  // The pause without its message to the host: the dialog, the slowed time, the pause flag.
  void openPauseDialog();
  void ResumeButton_OnClick();
  void RestartButton_OnClick();
  void MainMenuButton_OnClick();
  void Yes_ExitButton_OnClick();
  void ActicePoliceStars();
  void ResetPoliceStars();
  void OnPlayer_Death_Change();
  void FinishTotorial();

  engine::Routine ChangeCameraDistance_ToWakeUp();
  engine::Routine CallLevelCompleteDelay();
  engine::Routine SetandShowCurrentTime();
  engine::Routine ShowFailedAfterDeath();

  // The wall clock as the HUD shows it, 24-hour "HH:mm:ss".
  static std::string formatClock(const std::tm& local);

 private:
  // The entry day - 1 of a per-day list, or nullptr with an error line.
  template <class T>
  T* dayEntry(const std::vector<engine::Ref<T>>& list, int index, const char* field);
  void setTimeScale(float scale);
  // Whether a press on the pause button would reach it now: shown, and nothing drawn over it.
  bool pauseButtonReachable();
  void sendNative(const char* placement);
  // Sent to the background, a running day pauses as the pause button pauses it (nothing goes
  // to the host, which is not being looked at), unless a revive offer or a rewarded video is
  // running: that flow keeps its own time, and its result must not disappear under a dialog.
  void onAppNotice(engine::AppNotice notice);
  bool pausesForBackground();
  engine::ScopedConnection appNotices_;
  // Tells the results panel how far the day got.
  void reportProgress();
  // Gives the loading panel the scene to load and shows it; without a panel, loads the scene.
  void showLoadingPanel(GameManager& registry, const char* scene);
};

}  // namespace game
