#pragma once
// The results panel: pays and unlocks on a won day, shows the lost panel, opens the revive
// dialog on a time-out, and leaves the scene through its buttons after a two-second delay.
// It also answers the revive dialog and the rating prompt.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

class DayReport;
class GameManager;

class GameOverScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> gameOverTitle_text;
  engine::Ref<engine::Text> go_TotalCash_Text;
  // The panel's lines beyond the title and the cash; causes of a lost day are recorded there.
  engine::Ref<DayReport> dayReport;
  // The panel's line that says a won day could not be saved (hidden otherwise).
  engine::Ref<engine::GameObject> saveFailedLine;

  void describe(engine::Describer& d) override;

  void LevelComplete();
  void LevelFailed();
  void ChangeTitle();
  void FailChecker();
  void NextButton_OnClick();
  void RestartButton_OnClick();
  void MainMenuButton_OnClick();

  engine::Routine NextDelay(float delayTime);
  engine::Routine RestartDelay(float delayTime);
  engine::Routine MainMenuDelay(float delayTime);

  void RV_Yes();
  // The answer to the revive video: true when it was watched.
  void RV_YesResult(bool watched);
  void RV_No();
  void GetEnergy();
  void RateUs_Yes();
  void RateUs_No();

 private:
  void hideDayControls(GameManager& registry);
  // Pay and unlock as one change, on disk before the panel shows them; false when the disk
  // refused them twice (the store keeps them and saves them at its next chance).
  bool storeWonDay(int total, int next);
  // A decided day takes down what it was played on: the timing game, the loot screen and a
  // revive offer left open.
  void closeDayScreens(GameManager& registry);
  void restoreDayControls(GameManager& registry);
  void flipLoadingPanel(GameManager& registry);
  void loadScene(const char* name);
};

}  // namespace game
