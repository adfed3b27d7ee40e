/*
 * Drives the day selection page: it reads the cash and the highest open day from the preferences,
 * takes the player's choice and hands over to the loading panel. Choosing is split between
 * PressedLeveButton_OnClick, which records the day, and SetZoomTo_LevelImages, which highlights
 * its picture; both compare the day with UnLockedLevelNumber. The pages share one strip, tracked
 * by ii and guarded by readyToClick, which is false while the strip moves. The choice stays in
 * currentLevelNumber until StartButton_OnClick copies it to GameConstants::levelNo.
 */
#include "game/frontend/LevelSelectionScript.h"

#include <charconv>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/MenuClips.h"
#include "kit/tween/Tween.h"

namespace game {

namespace {
constexpr const char* kButtonsClip = "MM_Button_appearance";
constexpr const char* kPanelClip = "LevelSelection_Appearance";
constexpr const char* kLockClip = "Locked Dialog Appearance";

// The whole name as a decimal number; false for anything else ("3a", "", "Day3").
bool dayFromName(const std::string& name, int& day) {
  // from_chars stops at the first character it cannot use, so ptr must also reach the end: "3a"
  // parses as 3 but stops before the a and fails. A minus sign is accepted, so "-2" passes here
  // and the caller has to check the range.
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data(), end, day);
  return ec == std::errc() && ptr == end && !name.empty();
}
}  // namespace

void LevelSelectionScript::describe(engine::Describer& d) {
  d.field("mainMenuScript", mainMenuScript, engine::kRequired);
  d.field("_loadingScript", _loadingScript, engine::kRequired);
  d.field("loading_UI", loading_UI, engine::kRequired);
  d.field("mainMenu_UI", mainMenu_UI, engine::kRequired);
  d.field("levelSelection_UI", levelSelection_UI, engine::kRequired);
  d.field("lockDialog", lockDialog, engine::kRequired);
  d.field("locked_Images", locked_Images, engine::kRequired);
  d.field("levelImage_Child", levelImage_Child, engine::kRequired);
  d.field("hover_Image", hover_Image, engine::kRequired);
  d.field("prevLevel_Button", prevLevel_Button, engine::kRequired);
  d.field("nextLevel_Button", nextLevel_Button, engine::kRequired);
  d.field("UnLockedLevelNumber", UnLockedLevelNumber);
  d.field("LevelImages_Objects", LevelImages_Objects, engine::kRequired);
  d.field("dialog_audio", dialog_audio, engine::kRequired);
  d.field("player_Animator", player_Animator, engine::kRequired);
  d.field("currentCash_text", currentCash_text, engine::kRequired);
  d.op("PressedLeveButton_OnClick", &LevelSelectionScript::PressedLeveButton_OnClick);
  d.op("SetZoomTo_LevelImages", &LevelSelectionScript::SetZoomTo_LevelImages);
  d.op("NextButton_OnClick", &LevelSelectionScript::NextButton_OnClick);
  d.op("PreviousButton_OnClick", &LevelSelectionScript::PreviousButton_OnClick);
  d.op("makeReadyToClick", &LevelSelectionScript::makeReadyToClick);
  d.op("Locked_OKBUtton_OnClick", &LevelSelectionScript::Locked_OKBUtton_OnClick);
  d.op("StartButton_OnClick", &LevelSelectionScript::StartButton_OnClick);
  d.op("BackButton_OnClick", &LevelSelectionScript::BackButton_OnClick);
}

void LevelSelectionScript::start() {
  lockDialog->setActive(false);
  InitialValue();
}

void LevelSelectionScript::InitialValue() {
  engine::PreferenceStore& prefs = world().prefs();
  currentCash = prefs.getInt(prefkeys::kCash);
  currentCash_text->setText(std::to_string(currentCash));
  // Zero means no day has been started yet, and day 1 is preselected; otherwise the last started
  // day stays chosen.
  currentLevelNumber = GameConstants::levelNo != 0 ? GameConstants::levelNo : 1;
  UnLockedLevelNumber = prefs.getInt(prefkeys::kUnlockLevel);
  RemoveLockImages();
  tint(*prevLevel_Button, false);
}

// Day d has its overlay at index d - 1: with 3 stored, entries 0 to 2 are hidden. Overlays of
// later days are left as the scene set them.
void LevelSelectionScript::RemoveLockImages() {
  // After day 10 is won the stored value is 11: the list simply ends.
  for (int d = 1; d <= UnLockedLevelNumber && d <= static_cast<int>(locked_Images.size()); ++d)
    locked_Images[static_cast<std::size_t>(d - 1)]->setActive(false);
}

// With 4 as the highest open day, day 4 is accepted, while day 5 opens the lock dialog and leaves
// the earlier choice in place.
void LevelSelectionScript::PressedLeveButton_OnClick(int pressedLeveNumber) {
  world().log().info("press" + std::to_string(pressedLeveNumber) + "unlock number: " + std::to_string(UnLockedLevelNumber));
  if (UnLockedLevelNumber < pressedLeveNumber) {
    lockDialog->setActive(true);
    menuclips::play(menuclips::animationOf(*lockDialog, world().log()), kLockClip, 1.0f);
    dialog_audio->play();
    return;
  }
  currentLevelNumber = pressedLeveNumber;
}

// Moves the one shared highlight onto the given picture and enlarges that picture. The checks all
// come before the first change, so a rejected press leaves the highlight and the zoom as they
// were.
void LevelSelectionScript::SetZoomTo_LevelImages(engine::Ref<engine::GameObject> Click) {
  engine::GameObject* picture = Click.get();
  if (picture == nullptr) {
    world().log().error("LevelSelectionScript.SetZoomTo_LevelImages: no picture was given");
    return;
  }
  int day = 0;
  if (!dayFromName(picture->name(), day)) {
    world().log().error("LevelSelectionScript.SetZoomTo_LevelImages: the picture \"" + picture->name() +
                        "\" is not named with its day number");
    return;
  }
  // Pressing a locked day is ordinary play, so it ends quietly here; a day outside the overlay
  // list is a setup error and gets logged.
  if (day > UnLockedLevelNumber) return;
  if (day < 1 || day > static_cast<int>(locked_Images.size())) {
    world().log().error("LevelSelectionScript.SetZoomTo_LevelImages: day " + std::to_string(day) +
                        " has no lock overlay to place the highlight on");
    return;
  }
  engine::Transform& hover = *hover_Image;
  engine::GameObject& lock = *locked_Images[static_cast<std::size_t>(day - 1)];
  // Reparenting comes first because the anchors and local values set below are relative to the
  // parent.
  hover.setParent(&picture->transform(), false);
  // The highlight takes the lock overlay's place on the picture: its layout when both are UI
  // elements, and its local position and scale in any case.
  auto* hoverRect = hover.gameObject().getComponent<engine::RectTransform>();
  auto* lockRect = lock.getComponent<engine::RectTransform>();
  if (hoverRect != nullptr && lockRect != nullptr) {
    hoverRect->setAnchors(lockRect->anchorMin(), lockRect->anchorMax());
    hoverRect->setPivot(lockRect->pivot());
    hoverRect->setSizeOffset(lockRect->sizeOffset());
    hoverRect->setAnchoredPosition(lockRect->anchoredPosition());
  }
  hover.setLocalPosition(lock.transform().localPosition());
  hover.setLocalScale(lock.transform().localScale());
  // The reset has to precede the enlargement: it returns every listed picture to scale 1, and in
  // the other order it would undo the 1.2 set on this one.
  SetDefaultZoom_Leveimages();
  picture->transform().setLocalScale({1.2f, 1.2f, 1.0f});
}

void LevelSelectionScript::SetDefaultZoom_Leveimages() {
  for (const auto& picture : LevelImages_Objects) picture->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

// Changes the colour only. A gray button still receives presses, so the page handlers test the
// bounds themselves.
void LevelSelectionScript::tint(engine::GameObject& button, bool possible) {
  if (auto* image = button.getComponent<engine::Image>())
    image->setColor(possible ? engine::Color::white() : engine::Color::gray());
  else world().log().error("The page button \"" + button.name() + "\" has no Image to tint");
}

// Slides the strip by a signed distance, negative for later pages. The callback holds a Ref and
// tests it before use, because the move may finish after this panel is gone.
void LevelSelectionScript::movePage(float by) {
  engine::GameObject& strip = *levelImage_Child;
  engine::Ref<LevelSelectionScript> self(this);
  // From where the strip is now: a finished move always lands on a whole page.
  kit::Tween::moveLocalX(strip, strip.transform().localPosition().x + by, kPageSeconds, kit::Ease::Linear)
      .onComplete([self] {
        if (LevelSelectionScript* panel = self.get()) panel->makeReadyToClick();
      });
}

void LevelSelectionScript::NextButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "108");
  tint(*prevLevel_Button, true);
  // The last step allowed starts at kLastPage - 1, so ii cannot pass kLastPage. A press during a
  // move is dropped, not queued; a second move would start from a position between pages.
  if (ii > kLastPage - 1 || !readyToClick) return;
  ii += 1;
  if (ii == kLastPage) tint(*nextLevel_Button, false);
  movePage(-kPageWidth);
  readyToClick = false;
}

void LevelSelectionScript::PreviousButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "108");
  tint(*nextLevel_Button, true);
  // The same guard at the other end: a step back needs ii of at least 1, so page 0 is the lowest.
  if (ii < 1 || !readyToClick) return;
  ii -= 1;
  if (ii == 0) tint(*prevLevel_Button, false);
  movePage(kPageWidth);
  readyToClick = false;
}

// Reopens paging once the strip has arrived; without this call both page buttons would ignore
// presses after the first move.
void LevelSelectionScript::makeReadyToClick() {
  world().log().info("making it click");
  readyToClick = true;
}

void LevelSelectionScript::Locked_OKBUtton_OnClick() {
  dialog_audio->play();
  // The opening clip is played in reverse as the closing one, so the dialog must stay active until
  // LockDialog_Delay has waited for it.
  menuclips::playFromEnd(menuclips::animationOf(*lockDialog, world().log()), kLockClip, 0.3f, -1.0f);
  startRoutine(LockDialog_Delay());
}

engine::Routine LevelSelectionScript::LockDialog_Delay() {
  co_await engine::seconds(0.3f);
  lockDialog->setActive(false);
}

void LevelSelectionScript::StartButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "108");
  levelSelection_UI->setActive(false);
  // The scene name is set before the loading panel is shown, so the panel already has it when it
  // becomes active.
  _loadingScript->SceneName = "GamePlay";
  loading_UI->setActive(true);
  // Keeps the choice outside this object; InitialValue reads it back when the page is set up
  // again.
  GameConstants::levelNo = currentLevelNumber;
  world().prefs().save();
}

void LevelSelectionScript::BackButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "108");
  menuclips::playFromEnd(menuclips::firstChildAnimation(*levelSelection_UI, world().log()), kPanelClip, 0.2f, -1.0f);
  startRoutine(BackToMM_Delay());
  player_Animator->setBool("stand", false);
}

engine::Routine LevelSelectionScript::BackToMM_Delay() {
  // Gives the page's reversed clip time to play before the menu buttons appear and the page is
  // hidden.
  co_await engine::seconds(0.5f);
  menuclips::play(menuclips::firstChildAnimation(*mainMenu_UI, world().log()), kButtonsClip, 1.0f);
  levelSelection_UI->setActive(false);
  mainMenuScript->exitBool = true;
}

}  // namespace game
