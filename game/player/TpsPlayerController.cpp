/*
 * Runs the player's needs and street encounters. Each frame update() drains hunger and thirst,
 * deals damage when one empties, and may raise the revive dialog shortly before that. Refills
 * change the value and raise a flag; the next fixedUpdate() redraws the bar and lowers the flag,
 * and that need does not drain in between. The trigger callbacks keep _garabeContainer on the
 * unused container in reach, which ReciveReward() pays out when the slider's event arrives. The
 * coin exchange starts in GetPennyFromCivilian() and ends in a routine, with isBusyCollectingMoney
 * held true from one to the other.
 */
#include "game/player/TpsPlayerController.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/TextCatalog.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/SoundMangerScript.h"
#include "game/core/TimeScales.h"
#include "game/city/CivilianWithPenny.h"
#include "game/player/BaggingPoint.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "game/player/SliderArrow.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/path/PathFollower.h"
#include "game/core/SoundCues.h"

namespace game {

void TpsPlayerController::describe(engine::Describer& d) {
  d.field("hunger_image", hunger_image, engine::kRequired);
  d.field("maxHunger", maxHunger);
  d.field("changeHungerSpeed", changeHungerSpeed);
  d.field("thust_image", thust_image, engine::kRequired);
  d.field("maxThust", maxThust);
  d.field("changeThustSpeed", changeThustSpeed);
  d.field("DontWantToRevive", DontWantToRevive);
  d.op("IncreaseHunger", &TpsPlayerController::IncreaseHunger);
  d.op("IncreaseThust", &TpsPlayerController::IncreaseThust);
  d.op("GarbageOpenButton_OnClick", &TpsPlayerController::GarbageOpenButton_OnClick);
  d.op("ReciveReward", &TpsPlayerController::ReciveReward);
  d.op("GetPennyFromCivilian", &TpsPlayerController::GetPennyFromCivilian);
}

void TpsPlayerController::start() {
  _thirdPersonController = gameObject().getComponent<kit::ThirdPersonController>();
  // The needs start at the maxima rather than at the members' own 100, so a maxHunger of 80 gives
  // a first value of 80.
  currentThust = maxThust;
  currentHunger = maxHunger;
}

// The fill is a share of a fixed 100, whatever the maxima are: a value of 65 fills 0.65 of the
// bar.
void TpsPlayerController::redraw(engine::Image& bar, float value) { bar.setFillAmount(value / 100.0f); }

// Returns true just on the frame that brings the value to zero or below; empty is set then, and
// later calls stop at the guard while it stays set. A refill waiting for its redraw (changing)
// skips the frame. At speed 1 and a frame of 0.02 s, 0.01 becomes -0.01, so the need has emptied.
bool TpsPlayerController::drain(float& current, bool changing, bool& empty, float speed, engine::Image& bar) {
  if (current < 0.0f || changing || empty) return false;
  current -= speed * world().time().deltaTime();
  redraw(bar, current);
  if (current > 0.0f) return false;
  empty = true;
  return true;
}

void TpsPlayerController::update() {
  // checkRevive is raised further down together with the revive offer. While it stands, neither
  // need drains and the offer cannot be raised twice.
  if (GameConstants::isGamePause || GameConstants::isGameOver || GameConstants::isPlayerDead ||
      !GameConstants::isGameStarted || checkRevive || GameConstants::isTutorialOpen)
    return;
  // Found on the character at its first frame, not set by the scene.
  kit::ThirdPersonController* controller = _thirdPersonController.get();
  auto damage = [&](FailCause cause) {
    if (!controller) {
      world().log().error("TpsPlayerController: the player " + gameObject().name() +
                          " has no ThirdPersonController to take the hunger damage");
      return;
    }
    // The state before the hit is kept so that a cause is recorded only when this hit is the one
    // that kills. A player who was already dead keeps the earlier cause.
    const bool wasAlive = !controller->isDead();
    controller->hungerDamage(100);
    if (wasAlive && controller->isDead()) recordFailCause(cause);
  };
  // Hunger goes first. If both needs empty in one frame and the hunger hit kills, the thirst hit
  // finds the player dead and the recorded cause stays Hunger.
  if (drain(currentHunger, changingHunger, deathDuetoHunger, changeHungerSpeed, *hunger_image)) damage(FailCause::Hunger);
  if (drain(currentThust, changingThust, deathDuetoThust, changeThustSpeed, *thust_image)) damage(FailCause::Thirst);
  // Either need below 5 is enough, provided a video is loaded and DontWantToRevive is off. From
  // 100 at speed 1 without refills, that is about 95 seconds of game time. The lower need is
  // recorded as the cause: thirst 4.9 against hunger 60 gives Thirst, and equal values give
  // Hunger.
  if (GameConstants::videoIsLoaded && (currentThust < 5.0f || currentHunger < 5.0f) && !checkRevive &&
      !DontWantToRevive) {
    checkRevive = true;
    // Declining the offer loses the day to the need that brought it; a dead man keeps his cause.
    if (!controller || !controller->isDead())
      recordFailCause(currentThust < currentHunger ? FailCause::Thirst : FailCause::Hunger);
    if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.update"))
      registry->reviveDialog_UI->setActive(true);
    world().time().setTimeScale(kPauseTimeScale);
  }
}

void TpsPlayerController::recordFailCause(FailCause cause) {
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.recordFailCause"))
    registry->resultsRecordFailCause(cause);
}

// Completes a refill. The flag is lowered only after the bar has been redrawn, so frames that run
// before the next physics step do not drain the refilled need.
void TpsPlayerController::fixedUpdate() {
  if (changingHunger) {
    redraw(*hunger_image, currentHunger);
    changingHunger = false;
  }
  if (changingThust) {
    redraw(*thust_image, currentThust);
    changingThust = false;
  }
}

void TpsPlayerController::IncreaseHunger() {
  // Adds 30 within 0 and maxHunger: 85 becomes 115 and is cut to 100 at the default maximum. The
  // inner max keeps the upper bound from falling below the lower one, because std::clamp is
  // undefined for reversed bounds.
  currentHunger = std::clamp(currentHunger + 30.0f, 0.0f, std::max(0.0f, maxHunger));
  changingHunger = true;
}

void TpsPlayerController::IncreaseThust() {
  // Thirst gains 50 a time: 20 becomes 70, while 60 is cut to 100 at the default maximum.
  currentThust = std::clamp(currentThust + 50.0f, 0.0f, std::max(0.0f, maxThust));
  changingThust = true;
}

// Must stay paired with the disconnect in onDisable(), with the same target and operation. Without
// that, disabling and enabling the player would leave two subscriptions, and one reward would be
// counted twice.
void TpsPlayerController::onEnable() { SliderArrow::_OnGetReward().connect(*this, &TpsPlayerController::ReciveReward); }

void TpsPlayerController::onDisable() {
  SliderArrow::_OnGetReward().disconnect(*this, &TpsPlayerController::ReciveReward);
}

void TpsPlayerController::onTriggerEnter(engine::Collider& other) {
  if (GameConstants::isGameOver) return;
  engine::GameObject& object = other.gameObject();
  engine::Log& log = world().log();
  if (object.hasTag("garbagecontainer")) {
    auto* container = object.getComponent<GarbageItemContainer>();
    if (!container) {
      log.error("The garbage container " + object.name() + " has no GarbageItemContainer");
      return;
    }
    // An unused container needs nothing here, since onTriggerStay() shows the button and remembers
    // the container.
    if (!container->isUsed) return;
    _garabeContainer.reset();
    if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerEnter")) {
      registry->garbageOpen_Button->setActive(false);
      registry->_vHUDControl->ShowText(engine::localized(world(), "hud.already_looted"));
    }
  } else if (object.hasTag("bagging")) {
    log.info("Enter For Bagging");
    // A spot's pedestrian volume carries the tag too, but no BaggingPoint: it seats nobody.
    if (auto* spot = object.getComponent<BaggingPoint>()) {
      spot->SitOnSeat();
      _beggingPoint = *spot;
    }
  }
}

// Runs repeatedly while the player stands in the volume, so a container that gets used during the
// visit loses its button and its reference without the player having to step out.
void TpsPlayerController::onTriggerStay(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.hasTag("garbagecontainer")) return;
  auto* container = object.getComponent<GarbageItemContainer>();
  if (!container) return;  // reported on entering
  GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerStay");
  if (container->isUsed) {
    _garabeContainer.reset();
    if (registry) registry->garbageOpen_Button->setActive(false);
  } else {
    if (registry) registry->garbageOpen_Button->setActive(true);
    _garabeContainer = *container;
  }
}

// Clears the reference whichever container was left. If the player still overlaps another unused
// one, its next onTriggerStay() sets the reference and the button again.
void TpsPlayerController::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().hasTag("garbagecontainer")) return;
  _garabeContainer.reset();
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerExit"))
    registry->garbageOpen_Button->setActive(false);
}

void TpsPlayerController::GarbageOpenButton_OnClick() {
  GameManager* registry = GameManager::instance(world(), "TpsPlayerController.GarbageOpenButton_OnClick");
  if (!registry) return;
  // The loot panel is switched on before its animation is played and its items are reset below.
  registry->player_UI->setActive(false);
  registry->garabageCollector_UI->setActive(true);
  registry->garbageOpen_Button->setActive(false);
  // The registry holds the loot panel by its base type; the scene may have put another there.
  auto* panel = dynamic_cast<GarbageItems_UI*>(registry->_garbageItemUIScript.get());
  if (!panel) {
    world().log().error("GameManager._garbageItemUIScript is not a GarbageItems_UI: the loot panel cannot be filled");
    return;
  }
  panel->itemContainer_Animation->play();
  panel->DefualtGarbageItem_UI();
}

// Called by the slider's reward event, which comes two seconds after the stop. The player may have
// left the container by then or it may have been used up; the reference is then empty and the
// event is ignored, with no item counted.
void TpsPlayerController::ReciveReward() {
  GarbageItemContainer* container = _garabeContainer.get();
  if (!container) return;
  container->UpdateReward();
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.ReciveReward"))
    registry->dayItemCollected();
}

namespace {

// A pointer stays null when its part is missing, so callers test each one separately. The pointers
// are plain, so a Giver is built anew for each step and not kept across a co_await, during which
// the pedestrian could be destroyed.
struct Giver {
  kit::PathFollower* path = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* coin = nullptr;
};

// The parts of a coin-giving pedestrian the hand-over uses. The pedestrian is whoever walked into
// the spot's volume, so a missing part is an error line rather than a broken scene.
Giver giverParts(engine::GameObject& civilian, engine::Log& log) {
  Giver g;
  g.path = civilian.getComponent<kit::PathFollower>();
  if (!g.path) log.error("The coin-giving pedestrian " + civilian.name() + " has no PathFollower");
  g.animator = civilian.getComponent<engine::Animator>();
  if (!g.animator) log.error("The coin-giving pedestrian " + civilian.name() + " has no Animator");
  if (auto* penny = civilian.getComponent<CivilianWithPenny>()) {
    g.coin = &penny->coinAnimation->gameObject();
  } else {
    log.error("The coin-giving pedestrian " + civilian.name() + " has no CivilianWithPenny");
  }
  return g;
}

}  // namespace

// Opens the exchange: the pedestrian stops, turns to the player and starts giving. A missing path
// or animator skips only its own step, and the routine still runs, because it is what lowers the
// busy flag again.
void TpsPlayerController::GetPennyFromCivilian() {
  engine::Log& log = world().log();
  GameConstants::isBusyCollectingMoney = true;
  log.info("Civilian is ready to give Penny");
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.GetPennyFromCivilian"))
    registry->pennyButton->setActive(false);
  engine::GameObject* civilian = civilianForPenny.get();
  if (!civilian) {
    // Nobody to give: leave the exchange open for the next pedestrian instead of blocking it.
    log.error("TpsPlayerController.civilianForPenny is empty: no pedestrian to give a coin");
    GameConstants::isBusyCollectingMoney = false;
    return;
  }
  Giver g = giverParts(*civilian, log);
  if (g.path) g.path->pause();
  if (g.animator) g.animator->setBool("give", true);
  civilian->transform().lookAt(transform().position());
  startRoutine(MakeCivilian_WalkAgain());
}

// Waits in two stages. At 3 seconds the coin appears, the sound and its cue play and the day
// counts the penny; at 4 seconds the pedestrian stops giving and walks on, the busy flag falls and
// the coin is hidden.
engine::Routine TpsPlayerController::MakeCivilian_WalkAgain() {
  co_await engine::seconds(3.0f);
  engine::Log& log = world().log();
  // The giver is read again at each step; while the exchange is busy nobody else changes it.
  if (engine::GameObject* civilian = civilianForPenny.get()) {
    if (engine::GameObject* coin = giverParts(*civilian, log).coin) coin->setActive(true);
  } else {
    log.error("TpsPlayerController.civilianForPenny is empty: no coin to show");
  }
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.MakeCivilian_WalkAgain")) {
    registry->_soundManager->PlayAudioClip("coincollect");
    SoundCues::Show(world(), "cue.coin");
    registry->dayPenniesCollected();
  }
  co_await engine::seconds(1.0f);
  engine::GameObject* civilian = civilianForPenny.get();
  if (!civilian) log.error("TpsPlayerController.civilianForPenny is empty: no pedestrian to walk on");
  // With the pedestrian gone, an empty Giver turns the steps below into no-ops, and control still
  // reaches the line that lowers the busy flag. Returning early here would leave the exchange
  // marked as busy.
  Giver g = civilian ? giverParts(*civilian, log) : Giver{};
  if (g.animator) g.animator->setBool("give", false);
  if (g.path) g.path->resume();
  GameConstants::isBusyCollectingMoney = false;
  if (g.coin) g.coin->setActive(false);
}

}  // namespace game
