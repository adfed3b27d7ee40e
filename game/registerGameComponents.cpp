/*
 * Binds the names used in scene files to the game's component classes, one name to one class. It
 * creates no component itself; it only fills the registry it is given, so it has to run before a
 * scene that uses these names is loaded. The includes above bring in the full class definitions
 * for the add calls. A new component needs its include and its line here, or scenes cannot name
 * it.
 */
#include "game/registerGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/SoundCues.h"
#include "game/registry/GameManager.h"
#include "game/core/SoundMangerScript.h"
#include "game/day/CameraViewGamepLay.h"
#include "game/day/Countdown.h"
#include "game/day/GamePlayScript.h"
#include "game/day/GameSliderScript.h"
#include "game/day/HandAnimation.h"
#include "game/day/HandedControls.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "game/day/MapCamera.h"
#include "game/day/TutorialPanel.h"
#include "game/player/BaggingPoint.h"
#include "game/player/TpsPlayerController.h"
#include "game/player/SliderArrow.h"
#include "game/player/SliderPalette.h"
#include "game/player/ContainerMarker.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "game/city/BumpTrigger.h"
#include "game/city/CarDetector.h"
#include "game/city/CivilianCar.h"
#include "game/city/PoliceContainer.h"
#include "game/city/PoliceMan.h"
#include "game/city/PoliceWitness.h"
#include "game/city/CivilianPeople.h"
#include "game/city/CivilianWithPenny.h"
#include "game/results/DayReport.h"
#include "game/results/GameOverScript.h"
#include "game/results/RateUsPrompt.h"
#include "game/results/RewardedVideoEvents.h"
#include "game/results/WinBurst.h"
#include "game/channel/ADCanvasIconInfo.h"
#include "game/channel/ADCanvasInfo.h"
#include "game/channel/ADEvent.h"
#include "game/channel/AdShowIcon.h"
#include "game/channel/ClientIdeMessage.h"
#include "game/channel/JADMask.h"
#include "game/channel/JPPDetails.h"
#include "game/channel/JPrivacyPolicy.h"
#include "game/channel/LoadFromFileExample.h"
#include "game/core/PanelSwitch.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/LanguageSwitch.h"
#include "game/frontend/PaletteSwitch.h"
#include "game/frontend/SettingSwitch.h"
#include "game/frontend/loading.h"
#include "game/frontend/SettingScript.h"
#include "game/frontend/SplashScreen.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem adds its own types below.
  registry.add<GameManager>("GameManager");
  // The string has to match the scene files letter for letter, odd spelling included. Correcting
  // it here alone would leave scenes that use the present name without their component.
  registry.add<SoundMangerScript>("SoundMangerScript");
  registry.add<SoundCues>("SoundCues");
  // GameManager holds this type in a required field, as it does SoundMangerScript, GameOverScript,
  // TpsPlayerController and PoliceContainer. If one of their lines is dropped, a scene can no
  // longer supply that field.
  registry.add<GamePlayScript>("GamePlayScript");
  registry.add<IntelligentDistanceCalculator>("IntelligentDistanceCalculator");
  registry.add<Countdown>("Countdown");
  registry.add<CameraViewGamepLay>("CameraViewGamepLay");
  registry.add<MapCamera>("MapCamera");
  registry.add<HandAnimation>("HandAnimation");
  registry.add<HandedControls>("HandedControls");
  registry.add<GameSliderScript>("GameSliderScript");
  registry.add<TutorialPanel>("TutorialPanel");
  registry.add<GameOverScript>("GameOverScript");
  registry.add<RewardedVideoEvents>("RewardedVideoEvents");
  registry.add<RateUsPrompt>("RateUsPrompt");
  registry.add<DayReport>("DayReport");
  registry.add<WinBurst>("WinBurst");
  registry.add<BaggingPoint>("BaggingPoint");
  // Only the class name is registered here. The fields and operations a scene can refer to, such
  // as maxHunger or ReciveReward, come from the component's own describe().
  registry.add<TpsPlayerController>("TpsPlayerController");
  registry.add<SliderArrow>("SliderArrow");
  registry.add<ContainerMarker>("ContainerMarker");
  registry.add<SliderPalette>("SliderPalette");
  registry.add<PaletteSwitch>("PaletteSwitch");
  registry.add<LanguageSwitch>("LanguageSwitch");
  registry.add<SettingSwitch>("SettingSwitch");
  registry.add<GarbageItemContainer>("GarbageItemContainer");
  // GameManager refers to the loot panel by its base type, and GarbageOpenButton_OnClick() casts
  // it back to this class. Putting another behaviour under this name would still compile, but the
  // cast would fail when the button is pressed.
  registry.add<GarbageItems_UI>("GarbageItems_UI");
  registry.add<BumpTrigger>("BumpTrigger");
  registry.add<CarDetector>("CarDetector");
  registry.add<CivilianCar>("CivilianCar");
  registry.add<PoliceContainer>("PoliceContainer");
  registry.add<PoliceMan>("PoliceMan");
  registry.add<PoliceWitness>("PoliceWitness");
  registry.add<CivilianPeople>("CivilianPeople");
  registry.add<CivilianWithPenny>("CivilianWithPenny");
  registry.add<ClientIdeMessage>("ClientIdeMessage");
  registry.add<LoadFromFileExample>("LoadFromFileExample");
  registry.add<SplashScreen>("SplashScreen");
  registry.add<MainMenuScript>("MainMenuScript");
  registry.add<LevelSelectionScript>("LevelSelectionScript");
  registry.add<SettingScript>("SettingScript");
  registry.add<LoadingScript>("LoadingScript");
  // The class name really is in lower case, and it is a different type from LoadingScript above;
  // the two entries must not be merged or recapitalised.
  registry.add<loading>("loading");
  registry.add<JPrivacyPolicy>("JPrivacyPolicy");
  registry.add<JPPDetails>("JPPDetails");
  registry.add<ADEvent>("ADEvent");
  registry.add<ADCanvasInfo>("ADCanvasInfo");
  registry.add<ADCanvasIconInfo>("ADCanvasIconInfo");
  registry.add<AdShowIcon>("AdShowIcon");
  registry.add<JADMask>("JADMask");
  registry.add<PanelSwitch>("PanelSwitch");
}

}  // namespace game
