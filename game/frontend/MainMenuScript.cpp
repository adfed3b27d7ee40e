#include "game/frontend/MainMenuScript.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/Text.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SceneRefs.h"
#include "game/frontend/MenuClips.h"
#include "game/results/GameUtilities.h"

namespace game {

namespace {
constexpr const char* kButtonsClip = "MM_Button_appearance";
constexpr const char* kPanelClip = "LevelSelection_Appearance";
constexpr const char* kExitClip = "ExitDialog_Appearance";
}  // namespace

void MainMenuScript::describe(engine::Describer& d) {
  d.field("mainMenu_UI", mainMenu_UI);
  d.field("LevelSelection_UI", LevelSelection_UI);
  d.field("exit_Dialog", exit_Dialog);
  d.field("dialog_audio", dialog_audio);
  d.field("MM_Background", MM_Background);
  d.field("exitBool", exitBool);
  d.field("player_Animation", player_Animation);
  d.field("cash_text", cash_text);
  d.field("cash_text1", cash_text1);
  d.op("InitialValues", &MainMenuScript::InitialValues);
  d.op("PlayButton_OnClick", &MainMenuScript::PlayButton_OnClick);
  d.op("ExitButton_OnClick", &MainMenuScript::ExitButton_OnClick);
  d.op("Yes_ExitButton_OnClick", &MainMenuScript::Yes_ExitButton_OnClick);
  d.op("No_ExitButton_OnClick", &MainMenuScript::No_ExitButton_OnClick);
  d.op("MoreAppsButton_OnClick", &MainMenuScript::MoreAppsButton_OnClick);
  d.op("RateusButton_OnClick", &MainMenuScript::RateusButton_OnClick);
  d.op("AD", &MainMenuScript::AD);
}

void MainMenuScript::awake() { InitialValues(); }

void MainMenuScript::InitialValues() {
  engine::PreferenceStore& prefs = world().prefs();
  if (prefs.getInt(prefkeys::kInitialValue, 0) == 0) {
    // One change: a first run cut short never leaves "initialvalue" set without the cash.
    prefs.change([&] {
      prefs.setInt(prefkeys::kCash, kFirstCash);
      prefs.setInt(prefkeys::kUnlockLevel, 1);
      prefs.setInt(prefkeys::kInitialValue, 1);
    });
  }
  const std::string cash = std::to_string(prefs.getInt(prefkeys::kCash));
  engine::Log& log = world().log();
  if (auto* label = need(cash_text, log, "MainMenuScript.cash_text")) label->setText(cash);
  if (auto* label = need(cash_text1, log, "MainMenuScript.cash_text1")) label->setText(cash);
}

void MainMenuScript::update() {
  if (world().input().getKeyDown(engine::Key::Escape) && exitBool) ExitButton_OnClick();
}

void MainMenuScript::buttonsLeave() {
  menuclips::playFromEnd(menuclips::firstChildAnimation(mainMenu_UI, world().log(), "MainMenuScript.mainMenu_UI"),
                         kButtonsClip, 0.5f, -1.0f);
}

void MainMenuScript::PlayButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "101");
  ClientIdeSystem::Control(world(), ClientIde::Interstitial, true);
  if (auto* animator = need(player_Animation, world().log(), "MainMenuScript.player_Animation"))
    animator->setBool("stand", true);
  buttonsLeave();
  menuclips::setSpeed(
      menuclips::firstChildAnimation(LevelSelection_UI, world().log(), "MainMenuScript.LevelSelection_UI"), kPanelClip,
      1.0f);
  startRoutine(StartDelay(1.0f));
  exitBool = false;
}

engine::Routine MainMenuScript::StartDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  setShown(LevelSelection_UI, true, world().log(), "MainMenuScript.LevelSelection_UI");
}

void MainMenuScript::ExitButton_OnClick() {
  buttonsLeave();
  startRoutine(ExitDialog_Delay());
}

engine::Routine MainMenuScript::ExitDialog_Delay() {
  co_await engine::seconds(0.3f);
  engine::Log& log = world().log();
  menuclips::play(menuclips::animationOf(exit_Dialog, log, "MainMenuScript.exit_Dialog"), kExitClip, 1.0f);
  if (auto* audio = need(dialog_audio, log, "MainMenuScript.dialog_audio")) audio->play();
  setShown(exit_Dialog, true, log, "MainMenuScript.exit_Dialog");
  setShown(MM_Background, false, log, "MainMenuScript.MM_Background");
}

void MainMenuScript::Yes_ExitButton_OnClick() { ClientIdeSystem::Control(world(), ClientIde::Quit); }

void MainMenuScript::No_ExitButton_OnClick() {
  engine::Animation* dialog = menuclips::animationOf(exit_Dialog, world().log(), "MainMenuScript.exit_Dialog");
  menuclips::playFromEnd(dialog, kExitClip, 0.0f, -1.0f);
  startRoutine(ExitNoDelay());
}

engine::Routine MainMenuScript::ExitNoDelay() {
  engine::Log& log = world().log();
  if (auto* audio = need(dialog_audio, log, "MainMenuScript.dialog_audio")) audio->play();
  co_await engine::seconds(0.2f);
  menuclips::play(menuclips::firstChildAnimation(mainMenu_UI, log, "MainMenuScript.mainMenu_UI"), kButtonsClip, 1.0f);
  setShown(MM_Background, true, log, "MainMenuScript.MM_Background");
  co_await engine::seconds(0.225f);
  setShown(exit_Dialog, false, log, "MainMenuScript.exit_Dialog");
}

void MainMenuScript::MoreAppsButton_OnClick() { ClientIdeSystem::Control(world(), ClientIde::MoreExciting); }

void MainMenuScript::RateusButton_OnClick() { GameUtilities::rateUsLink(world().app()); }

void MainMenuScript::AD() {
  engine::Ref<MainMenuScript> self(this);
  engine::World* w = &world();
  // The answer may come after the menu is gone (a day was started meanwhile): the video was
  // watched all the same, so it still pays; only the labels are gone.
  ClientIdeSystem::Control(world(), ClientIde::Video, "Cash", true, VideoCallback([self, w](bool watched) {
                             if (MainMenuScript* menu = self.get()) menu->ADResult(watched);
                             else if (watched) payVideo(w->prefs());
                           }));
}

void MainMenuScript::payVideo(engine::PreferenceStore& prefs) {
  prefs.setInt(prefkeys::kCash, prefs.getInt(prefkeys::kCash) + kVideoCash);
  prefs.save();  // a paid video is a purchase: on disk at once
}

void MainMenuScript::ADResult(bool watched) {
  if (!watched) return;
  payVideo(world().prefs());
  InitialValues();
}

}  // namespace game
