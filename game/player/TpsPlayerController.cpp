#include "game/player/TpsPlayerController.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/SceneRefs.h"
#include "game/core/SoundMangerScript.h"
#include "game/city/CivilianWithPenny.h"
#include "game/day/GamePlayScript.h"
#include "game/player/BaggingPoint.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "game/player/SliderArrow.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/path/PathFollower.h"

namespace game {

void TpsPlayerController::describe(engine::Describer& d) {
  d.field("hunger_image", hunger_image);
  d.field("maxHunger", maxHunger);
  d.field("changeHungerSpeed", changeHungerSpeed);
  d.field("thust_image", thust_image);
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
  currentThust = maxThust;
  currentHunger = maxHunger;
}

void TpsPlayerController::redraw(const engine::Ref<engine::Image>& bar, float value, const char* barField) {
  if (auto* image = need(bar, world().log(), barField)) image->setFillAmount(value / 100.0f);
}

bool TpsPlayerController::drain(float& current, bool changing, bool& empty, float speed,
                                const engine::Ref<engine::Image>& bar, const char* barField) {
  if (current < 0.0f || changing || empty) return false;
  current -= speed * world().time().deltaTime();
  redraw(bar, current, barField);
  if (current > 0.0f) return false;
  empty = true;
  return true;
}

void TpsPlayerController::update() {
  if (GameConstants::isGamePause || GameConstants::isGameOver || GameConstants::isPlayerDead ||
      !GameConstants::isGameStarted || checkRevive)
    return;
  engine::Log& log = world().log();
  auto damage = [&] {
    if (auto* controller = need(_thirdPersonController, log, "TpsPlayerController._thirdPersonController"))
      controller->hungerDamage(100);
  };
  if (drain(currentHunger, changingHunger, deathDuetoHunger, changeHungerSpeed, hunger_image,
            "TpsPlayerController.hunger_image"))
    damage();
  if (drain(currentThust, changingThust, deathDuetoThust, changeThustSpeed, thust_image,
            "TpsPlayerController.thust_image"))
    damage();
  if (GameConstants::videoIsLoaded && (currentThust < 5.0f || currentHunger < 5.0f) && !checkRevive &&
      !DontWantToRevive) {
    checkRevive = true;
    if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.update"))
      setShown(registry->reviveDialog_UI, true, log, "GameManager.reviveDialog_UI");
    world().time().setTimeScale(0.001f);
  }
}

void TpsPlayerController::fixedUpdate() {
  if (changingHunger) {
    redraw(hunger_image, currentHunger, "TpsPlayerController.hunger_image");
    changingHunger = false;
  }
  if (changingThust) {
    redraw(thust_image, currentThust, "TpsPlayerController.thust_image");
    changingThust = false;
  }
}

void TpsPlayerController::IncreaseHunger() {
  currentHunger = std::clamp(currentHunger + 30.0f, 0.0f, std::max(0.0f, maxHunger));
  changingHunger = true;
}

void TpsPlayerController::IncreaseThust() {
  currentThust = std::clamp(currentThust + 50.0f, 0.0f, std::max(0.0f, maxThust));
  changingThust = true;
}

void TpsPlayerController::onEnable() { SliderArrow::_OnGetReward.add(*this, &TpsPlayerController::ReciveReward); }

void TpsPlayerController::onDisable() {
  SliderArrow::_OnGetReward.remove(*this, &TpsPlayerController::ReciveReward);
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
    if (!container->isUsed) return;
    _garabeContainer.reset();
    if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerEnter")) {
      setShown(registry->garbageOpen_Button, false, log, "GameManager.garbageOpen_Button");
      if (auto* hud = need(registry->_vHUDControl, log, "GameManager._vHUDControl"))
        hud->ShowText("You Have Already Equiped Items from this Garbage Container");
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

void TpsPlayerController::onTriggerStay(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.hasTag("garbagecontainer")) return;
  auto* container = object.getComponent<GarbageItemContainer>();
  if (!container) return;  // reported on entering
  engine::Log& log = world().log();
  GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerStay");
  if (container->isUsed) {
    _garabeContainer.reset();
    if (registry) setShown(registry->garbageOpen_Button, false, log, "GameManager.garbageOpen_Button");
  } else {
    if (registry) setShown(registry->garbageOpen_Button, true, log, "GameManager.garbageOpen_Button");
    _garabeContainer = *container;
  }
}

void TpsPlayerController::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().hasTag("garbagecontainer")) return;
  _garabeContainer.reset();
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.onTriggerExit"))
    setShown(registry->garbageOpen_Button, false, world().log(), "GameManager.garbageOpen_Button");
}

void TpsPlayerController::GarbageOpenButton_OnClick() {
  engine::Log& log = world().log();
  GameManager* registry = GameManager::instance(world(), "TpsPlayerController.GarbageOpenButton_OnClick");
  if (!registry) return;
  setShown(registry->player_UI, false, log, "GameManager.player_UI");
  setShown(registry->garabageCollector_UI, true, log, "GameManager.garabageCollector_UI");
  setShown(registry->garbageOpen_Button, false, log, "GameManager.garbageOpen_Button");
  auto* panel = dynamic_cast<GarbageItems_UI*>(registry->_garbageItemUIScript.get());
  if (!panel) {
    log.error("Missing scene reference GameManager._garbageItemUIScript (a GarbageItems_UI)");
    return;
  }
  if (auto* anim = need(panel->itemContainer_Animation, log, "GarbageItems_UI.itemContainer_Animation")) anim->play();
  panel->DefualtGarbageItem_UI();
}

void TpsPlayerController::ReciveReward() {
  GarbageItemContainer* container = _garabeContainer.get();
  if (!container) return;
  container->UpdateReward();
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.ReciveReward"))
    if (auto* driver = need(registry->_gamePlayScript, world().log(), "GameManager._gamePlayScript"))
      driver->ItemCollected();
}

namespace {

struct Giver {
  kit::PathFollower* path = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject* coin = nullptr;
};

// The parts of a coin-giving pedestrian the hand-over uses; a missing one is an error line.
Giver giverParts(engine::GameObject& civilian, engine::Log& log) {
  Giver g;
  g.path = civilian.getComponent<kit::PathFollower>();
  if (!g.path) log.error("The coin-giving pedestrian " + civilian.name() + " has no PathFollower");
  g.animator = civilian.getComponent<engine::Animator>();
  if (!g.animator) log.error("The coin-giving pedestrian " + civilian.name() + " has no Animator");
  if (auto* penny = civilian.getComponent<CivilianWithPenny>()) {
    if (auto* anim = need(penny->coinAnimation, log, "CivilianWithPenny.coinAnimation")) g.coin = &anim->gameObject();
  } else {
    log.error("The coin-giving pedestrian " + civilian.name() + " has no CivilianWithPenny");
  }
  return g;
}

}  // namespace

void TpsPlayerController::GetPennyFromCivilian() {
  engine::Log& log = world().log();
  GameConstants::isBusyCollectingMoney = true;
  log.info("Civilian is ready to give Penny");
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.GetPennyFromCivilian"))
    setShown(registry->pennyButton, false, log, "GameManager.pennyButton");
  engine::GameObject* civilian = need(civilianForPenny, log, "TpsPlayerController.civilianForPenny");
  if (!civilian) {
    // Nobody to give: leave the exchange open for the next pedestrian instead of blocking it.
    GameConstants::isBusyCollectingMoney = false;
    return;
  }
  Giver g = giverParts(*civilian, log);
  if (g.path) g.path->pause();
  if (g.animator) g.animator->setBool("give", true);
  civilian->transform().lookAt(transform().position());
  startRoutine(MakeCivilian_WalkAgain());
}

engine::Routine TpsPlayerController::MakeCivilian_WalkAgain() {
  co_await engine::seconds(3.0f);
  engine::Log& log = world().log();
  if (engine::GameObject* civilian = need(civilianForPenny, log, "TpsPlayerController.civilianForPenny")) {
    if (engine::GameObject* coin = giverParts(*civilian, log).coin) coin->setActive(true);
  }
  if (GameManager* registry = GameManager::instance(world(), "TpsPlayerController.MakeCivilian_WalkAgain")) {
    if (auto* sound = need(registry->_soundManager, log, "GameManager._soundManager")) sound->PlayAudioClip("coincollect");
    if (auto* driver = need(registry->_gamePlayScript, log, "GameManager._gamePlayScript")) driver->PenniesCollected();
  }
  co_await engine::seconds(1.0f);
  engine::GameObject* civilian = need(civilianForPenny, log, "TpsPlayerController.civilianForPenny");
  Giver g = civilian ? giverParts(*civilian, log) : Giver{};
  if (g.animator) g.animator->setBool("give", false);
  if (g.path) g.path->resume();
  GameConstants::isBusyCollectingMoney = false;
  if (g.coin) g.coin->setActive(false);
}

}  // namespace game
