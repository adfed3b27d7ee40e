#pragma once
// The gameplay scene's hub: every panel, button, text and major component of the scene, reached
// from anywhere through the static slot _Instence. The fields are set in the scene. This header
// names the features' types by forward declarations only, so every feature may include it
// (game/README.md, "Floor plan"); the .cpp, which needs them whole, stands above the features.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/FailCause.h"
#include "game/core/GameState.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace kit {
class ThirdPersonCamera;
class HudMessages;
}  // namespace kit

namespace game {

class GameOverScript;
class GamePlayScript;
class PoliceContainer;
class SoundMangerScript;
class TpsPlayerController;

class GameManager : public engine::Behaviour {
 public:
  // The registry of the running world's loaded gameplay scene; reads as empty once that scene
  // is gone. Each world has its own slot (GameState::registry).
  static inline GameStateRef<&GameState::registry> _Instence;

  engine::Ref<kit::ThirdPersonCamera> _vTPCamera;
  engine::Ref<engine::Animator> _vTPSAnimator;
  engine::Ref<kit::HudMessages> _vHUDControl;
  engine::Ref<PoliceContainer> _policeContainerScript;
  engine::Ref<GamePlayScript> _gamePlayScript;
  engine::Ref<GameOverScript> _gameOverScript;
  engine::Ref<TpsPlayerController> _tpsPlayerContoller;
  // The loot panel and the loading panel's driver are reached through their base type.
  engine::Ref<engine::Behaviour> _garbageItemUIScript;
  engine::Ref<engine::Behaviour> _loadingScript;
  engine::Ref<SoundMangerScript> _soundManager;

  engine::Ref<engine::GameObject> garabageCollector_UI;
  engine::Ref<engine::GameObject> player_UI;
  engine::Ref<engine::GameObject> gameOver_UI;
  engine::Ref<engine::GameObject> loading_UI;  // optional: a scene may have no loading panel
  engine::Ref<engine::GameObject> pauseDialog_UI;
  engine::Ref<engine::GameObject> rateUs_UI;
  engine::Ref<engine::GameObject> reviveDialog_UI;
  engine::Ref<engine::GameObject> arrow_UI;
  engine::Ref<engine::GameObject> garbageOpen_Button;
  engine::Ref<engine::GameObject> controllerAction_Button;
  engine::Ref<engine::GameObject> action_Button;
  engine::Ref<engine::GameObject> pause_Button;
  engine::Ref<engine::GameObject> GO_Next_Button;
  engine::Ref<engine::GameObject> pennyButton;
  engine::Ref<engine::Text> cash_Text;
  engine::Ref<engine::Text> time_Text;

  void describe(engine::Describer& d) override;
  // Registration happens here, before any first frame of the scene.
  void awake() override;

  // Calls from a feature to one on a floor above it (game/README.md, "Floor plan"), made here
  // where every feature is known, so that the caller need not include the one it calls.
  void dayPenniesCollected();                              // _gamePlayScript->PenniesCollected()
  void dayItemCollected();                                 // _gamePlayScript->ItemCollected()
  void dayActicePoliceStars();                             // _gamePlayScript->ActicePoliceStars()
  void playerCivilianForPenny(engine::GameObject* giver);  // _tpsPlayerContoller->civilianForPenny
  void resultsRecordFailCause(FailCause cause);            // _gameOverScript->dayReport's

  // The world's registry, or nullptr with an error line naming `user` when no gameplay scene
  // of that world holds one.
  static GameManager* instance(engine::World& world, const char* user);
};

}  // namespace game
