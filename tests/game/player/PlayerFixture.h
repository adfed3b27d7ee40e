#pragma once
// A small gameplay world for the player's and the pedestrians' tests: a registry with the
// buttons and panels these behaviours touch, a player with a body and a collider, the day driver
// and the sound manager, and the game-state flags of a fresh, running day. Frames are one physics
// step long, so every frame delivers exactly one round of contacts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/GameTexts.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/SoundMangerScript.h"
#include "game/day/GamePlayScript.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/GarbageItems_UI.h"
#include "game/player/SliderArrow.h"
#include "game/player/TpsPlayerController.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ItemManager.h"
#include "tests/game/ResultsParts.h"
#include "tests/game/day/DayDriverParts.h"

namespace playertest {

class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = engine::Time::kFixedDeltaTime;

  PlayerFixture() {
    engine::installEngineSystems(world);
    game::installGameTexts(world);
    world.log().addSink(log);
    world.setActiveScene(world.createScene("Day"));

    registry = &object("GameManager").addComponent<game::GameManager>();
    registry->player_UI = object("player_UI");
    registry->reviveDialog_UI = object("reviveDialog_UI", false);
    registry->arrow_UI = object("arrow_UI");
    registry->garabageCollector_UI = object("garabageCollector_UI", false);
    registry->garbageOpen_Button = object("garbageOpen_Button", false);
    registry->pennyButton = object("pennyButton", false);
    registry->cash_Text = &object("cash_Text").addComponent<engine::Text>();

    auto& hudObject = object("HUD");
    hudObject.addComponent<engine::Text>();
    hud = &hudObject.addComponent<kit::HudMessages>();
    registry->_vHUDControl = *hud;

    playerObject = &object("Player");
    playerObject->setTag("Player");
    playerObject->addComponent<engine::MovingBody>();
    playerObject->addComponent<engine::BoxCollider>();
    player = &playerObject->addComponent<game::TpsPlayerController>();
    player->hunger_image = object("hunger_image").addComponent<engine::Image>();
    player->thust_image = object("thust_image").addComponent<engine::Image>();
    registry->_tpsPlayerContoller = *player;
    // A won coin day ends the seated pose at once (the results follow two seconds later).
    registry->_vTPSAnimator = object("PlayerAnimator").addComponent<engine::Animator>();

    driver = &daytest::addCompleteDayDriver(object("GamePlay"));
    driver->totalPenniesToCollect = 1000;
    driver->totalItemsToCollect = 1000;
    registry->_gamePlayScript = *driver;
    // Only its counters are used here; its own first frame sets up a whole day.
    driver->setEnabled(false);

    auto& soundObject = object("SoundManager");
    soundObject.addComponent<engine::AudioSource>().playOnCreate = false;
    registry->_soundManager = soundObject.addComponent<game::SoundMangerScript>();

    // What ended a lost day is told to the results panel.
    auto& results = object("Results").addComponent<game::GameOverScript>();
    report = &gametest::addDayReport(world, results);
    registry->_gameOverScript = results;
  }

  engine::GameObject& object(const std::string& name, bool active = true) {
    auto& o = world.createObject(name);
    o.setActive(active);
    return o;
  }
  // A trigger volume, 2 m across, centred on `position`.
  engine::BoxCollider& volume(const std::string& name, const std::string& tag, const glm::vec3& position) {
    auto& o = object(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = glm::vec3(2.0f);
    return box;
  }
  void movePlayer(const glm::vec3& position) { playerObject->transform().setPosition(position); }

  // The loot panel a garbage container opens, with the parts it shows, known to the registry.
  game::GarbageItems_UI& lootPanel() {
    auto& panel = object("LootPanel").addComponent<game::GarbageItems_UI>();
    panel.itemContainer_image = &object("itemContainer_image").addComponent<engine::Image>();
    panel.item_text = &object("item_text").addComponent<engine::Text>();
    panel.itemContainer_Animation = &object("waiting").addComponent<engine::Animation>();
    panel.itemUnlockSprite = object("itemUnlockSprite", false);
    panel.Collector_UI = registry->garabageCollector_UI;
    panel.gameSlider_UI = object("gameSlider_UI", false);
    registry->_garbageItemUIScript = panel;
    return panel;
  }
  // A garbage container 10 m along x whose items go to `items`.
  game::GarbageItemContainer& garbageContainer(kit::ItemManager& items) {
    auto& box = volume("Container", "garbagecontainer", {10.0f, 0.0f, 0.0f});
    auto& container = box.gameObject().addComponent<game::GarbageItemContainer>();
    container._VItemManager = items;
    return container;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Whole frames until about `seconds` of scaled time have passed.
  void advance(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

  static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeLocally(); }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
  game::GameManager* registry = nullptr;
  kit::HudMessages* hud = nullptr;
  engine::GameObject* playerObject = nullptr;
  game::TpsPlayerController* player = nullptr;
  game::GamePlayScript* driver = nullptr;
  game::DayReport* report = nullptr;
};

}  // namespace playertest
