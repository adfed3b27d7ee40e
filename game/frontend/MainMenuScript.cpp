/*
 * Seeds the saved progress when the menu wakes, keeps the cash labels in step with the store and
 * runs the menu's panel changes. Each change plays one panel's clip backwards, waits in a routine,
 * then switches the next panel on, so the delays here have to fit the clip timing. The preference
 * store is the only source of the cash: whatever changes it must write there first and then
 * refresh the labels through InitialValues. Quitting, adverts and the rewarded video are requests
 * to the host through ClientIdeSystem.
 */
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
#include "game/frontend/MenuClips.h"
#include "game/results/GameUtilities.h"

namespace game {

namespace {
constexpr const char* kButtonsClip = "MM_Button_appearance";
constexpr const char* kPanelClip = "LevelSelection_Appearance";
constexpr const char* kExitClip = "ExitDialog_Appearance";
}  // namespace

// The required references are dereferenced below without a check, so a scene has to fill them all.
void MainMenuScript::describe(engine::Describer& d) {
  d.field("mainMenu_UI", mainMenu_UI, engine::kRequired);
  d.field("LevelSelection_UI", LevelSelection_UI, engine::kRequired);
  d.field("exit_Dialog", exit_Dialog, engine::kRequired);
  d.field("dialog_audio", dialog_audio, engine::kRequired);
  d.field("MM_Background", MM_Background, engine::kRequired);
  d.field("exitBool", exitBool);
  d.field("player_Animation", player_Animation, engine::kRequired);
  d.field("cash_text", cash_text, engine::kRequired);
  d.field("cash_text1", cash_text1, engine::kRequired);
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
  // The mark defaults to 0 when absent, so an untouched store enters the block and one already
  // seeded skips straight to the labels.
  if (prefs.getInt(prefkeys::kInitialValue, 0) == 0) {
    // Only what is missing: a store with progress but without the mark (a day won through --day,
    // a store of an older build) keeps its cash and days. One change: a first run cut short
    // never leaves "initialvalue" set without the cash.
    const bool hasCash = prefs.hasKey(prefkeys::kCash);
    const bool hasDays = prefs.hasKey(prefkeys::kUnlockLevel);
    prefs.change([&] {
      if (!hasCash) prefs.setInt(prefkeys::kCash, kFirstCash);
      if (!hasDays) prefs.setInt(prefkeys::kUnlockLevel, 1);
      prefs.setInt(prefkeys::kInitialValue, 1);
    });
    if (hasCash || hasDays)
      world().log().info("MainMenuScript: the store already holds progress (cash " +
                         std::to_string(prefs.getInt(prefkeys::kCash)) + ", unlocked day " +
                         std::to_string(prefs.getInt(prefkeys::kUnlockLevel)) + "); only what was missing is seeded");
  }
  // Read back after the seeding, so a first run shows the 10 just stored.
  const std::string cash = std::to_string(prefs.getInt(prefkeys::kCash));
  cash_text->setText(cash);
  cash_text1->setText(cash);
}

void MainMenuScript::update() {
  // Only the back key is held back by exitBool; calling ExitButton_OnClick directly opens the
  // dialog whatever its value.
  if (world().input().getKeyDown(engine::Key::Escape) && exitBool) ExitButton_OnClick();
}

void MainMenuScript::buttonsLeave() {
  // Starts half a second before the clip's end at speed -1, so the last 0.5 s of the entrance runs
  // in reverse.
  menuclips::playFromEnd(menuclips::firstChildAnimation(*mainMenu_UI, world().log()), kButtonsClip, 0.5f, -1.0f);
}

void MainMenuScript::PlayButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "101");
  ClientIdeSystem::Control(world(), ClientIde::Interstitial, true);
  player_Animation->setBool("stand", true);
  buttonsLeave();
  // Only the speed is set here, because the panel stays hidden until StartDelay ends; its clip
  // then runs forwards when it plays.
  menuclips::setSpeed(menuclips::firstChildAnimation(*LevelSelection_UI, world().log()), kPanelClip, 1.0f);
  startRoutine(StartDelay(1.0f));
  // Cleared at once rather than when the panel appears, so the back key cannot open the exit
  // dialog during the one-second wait.
  exitBool = false;
}

engine::Routine MainMenuScript::StartDelay(float delayTime) {
  co_await engine::seconds(delayTime);
  LevelSelection_UI->setActive(true);
}

void MainMenuScript::ExitButton_OnClick() {
  buttonsLeave();
  startRoutine(ExitDialog_Delay());
}

engine::Routine MainMenuScript::ExitDialog_Delay() {
  // Shorter than the 0.5 s the buttons take to leave, so the dialog comes in over the last 0.2 s
  // of their clip.
  co_await engine::seconds(0.3f);
  menuclips::play(menuclips::animationOf(*exit_Dialog, world().log()), kExitClip, 1.0f);
  dialog_audio->play();
  exit_Dialog->setActive(true);
  MM_Background->setActive(false);
}

void MainMenuScript::Yes_ExitButton_OnClick() { ClientIdeSystem::Control(world(), ClientIde::Quit); }

void MainMenuScript::No_ExitButton_OnClick() {
  // Zero before the end means the whole entrance clip runs backwards, from its last frame.
  menuclips::playFromEnd(menuclips::animationOf(*exit_Dialog, world().log()), kExitClip, 0.0f, -1.0f);
  startRoutine(ExitNoDelay());
}

// The sound plays as the dialog starts to leave, the buttons return at 0.2 s, and the dialog is
// switched off at 0.2 + 0.225 = 0.425 s. Switching it off comes last because hiding it earlier
// would cut its closing clip short.
engine::Routine MainMenuScript::ExitNoDelay() {
  dialog_audio->play();
  co_await engine::seconds(0.2f);
  menuclips::play(menuclips::firstChildAnimation(*mainMenu_UI, world().log()), kButtonsClip, 1.0f);
  MM_Background->setActive(true);
  co_await engine::seconds(0.225f);
  exit_Dialog->setActive(false);
}

void MainMenuScript::MoreAppsButton_OnClick() { ClientIdeSystem::Control(world(), ClientIde::MoreExciting); }

void MainMenuScript::RateusButton_OnClick() { GameUtilities::rateUsLink(world().app()); }

void MainMenuScript::AD() {
  // The callback holds a Ref instead of `this`, so get() yields null once the menu is gone. The
  // world is held as a plain pointer and must outlive the answer.
  engine::Ref<MainMenuScript> self(this);
  engine::World* w = &world();
  // The answer may come after the menu is gone (a day was started meanwhile): the video was
  // watched all the same, so it still pays; only the labels are gone.
  ClientIdeSystem::Control(world(), ClientIde::Video, "Cash", true, VideoCallback([self, w](bool watched) {
                             if (MainMenuScript* menu = self.get()) menu->ADResult(watched);
                             else if (watched) payVideo(w->prefs());
                           }));
}

// Static and given the store, so the reward can be paid without a menu; cash of 10 becomes 110.
void MainMenuScript::payVideo(engine::PreferenceStore& prefs) {
  prefs.setInt(prefkeys::kCash, prefs.getInt(prefkeys::kCash) + kVideoCash);
  prefs.save();  // a paid video is a purchase: on disk at once
}

void MainMenuScript::ADResult(bool watched) {
  if (!watched) return;
  payVideo(world().prefs());
  // The seeding mark is already set by awake, so this call only redraws the labels, and it must
  // follow the payment to show the new sum.
  InitialValues();
}

}  // namespace game
