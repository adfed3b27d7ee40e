/*
 * Gives gameplay tests a running engine world and, on request, the wired objects a day needs. The
 * constructor installs the systems and texts, captures the log and writes loadable scene files;
 * buildRegistry then creates the components, points the registry at them and keeps raw pointers
 * for the tests. A derived test calls buildRegistry, adds the component it exercises and moves
 * time with step or advance. Results are read from the shared component pointers, the captured log
 * or the scene manager.
 */
#pragma once
// A small gameplay scene for the day's tests: a registry with every panel and button it names,
// a results panel, a player and a sound manager; the new world's game-state flags are a fresh day's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/core/GameTexts.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/registry/GameManager.h"
#include "game/core/SoundMangerScript.h"
#include "game/player/BaggingPoint.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/GameOverScript.h"
#include "tests/game/ResultsParts.h"

namespace daytest {

class GameplayFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The order matters: writeSceneFiles uses the scene manager, which exists only once the engine
  // systems are installed.
  GameplayFixture() {
    engine::installEngineSystems(world);
    game::installGameTexts(world);
    world.log().addSink(log);
    world.setActiveScene(world.createScene("Day"));
    writeSceneFiles();
  }
  // The error code overload keeps a failed removal from throwing out of a destructor. The world is
  // still alive here, since members are destroyed after this body.
  ~GameplayFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(assetRoot, ignored);
  }

  engine::GameObject& object(const std::string& name, bool active = true) {
    auto& o = world.createObject(name);
    o.setActive(active);
    return o;
  }
  engine::Text& text(const std::string& name) { return object(name).addComponent<engine::Text>(); }

  // Builds the registry and what it refers to; each test adds the driver it exercises.
  void buildRegistry() {
    // The wiring runs before the first step, so components meet their references already set on
    // their first frame. Panels created with false start hidden, which lets a test tell that the
    // code under test showed them.
    auto& registryObject = object("GameManager");
    registry = &registryObject.addComponent<game::GameManager>();
    registry->player_UI = object("player_UI");
    registry->gameOver_UI = object("gameOver_UI", false);
    registry->loading_UI = object("loading_UI", false);
    registry->pauseDialog_UI = object("pauseDialog_UI", false);
    registry->rateUs_UI = object("rateUs_UI");
    registry->reviveDialog_UI = object("reviveDialog_UI", false);
    registry->arrow_UI = object("arrow_UI", false);
    registry->garabageCollector_UI = object("garabageCollector_UI");
    registry->controllerAction_Button = object("controllerAction_Button");
    registry->pause_Button = object("pause_Button", false);
    registry->GO_Next_Button = object("GO_Next_Button");
    registry->cash_Text = text("cash_Text");
    registry->time_Text = text("time_Text");

    auto& playerObject = object("Player");
    player = &playerObject.addComponent<game::TpsPlayerController>();
    player->hunger_image = object("hunger_image").addComponent<engine::Image>();
    player->thust_image = object("thust_image").addComponent<engine::Image>();
    // The animator sits on the player's own object, beside the controller, and the registry refers
    // to both.
    animator = &playerObject.addComponent<engine::Animator>();
    registry->_tpsPlayerContoller = *player;
    registry->_vTPSAnimator = *animator;

    auto& spotObject = object("BeggingSpot");
    spot = &spotObject.addComponent<game::BaggingPoint>();
    spot->cloth = object("cloth");
    spot->civilianTrigger = object("civilianTrigger");

    auto& soundObject = object("SoundManager");
    mainSource = &soundObject.addComponent<engine::AudioSource>();
    mainSource->playOnCreate = false;
    sound = &soundObject.addComponent<game::SoundMangerScript>();
    musicSource = &object("Music").addComponent<engine::AudioSource>();
    jingleSource = &object("Jingle").addComponent<engine::AudioSource>();
    sound->gamePlay_AudioSource_Component = *musicSource;
    sound->GameoverAudioSource_Component = *jingleSource;
    registry->_soundManager = *sound;

    auto& resultsObject = object("Results");
    results = &resultsObject.addComponent<game::GameOverScript>();
    results->gameOverTitle_text = text("gameOverTitle_text");
    results->go_TotalCash_Text = text("go_TotalCash_Text");
    report = &gametest::addDayReport(world, *results);
    registry->_gameOverScript = *results;
  }

  void step(int frames = 1) {
    // Time moves in equal frames of kFrame, so a run gives the same result however fast the
    // machine is.
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Steps whole frames until `seconds` of real time have passed.
  void advance(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Steps frame by frame until a scene load has been asked for; the real seconds that took, or
  // `limit` when none was.
  float secondsUntilSceneLoad(float limit) {
    // The starting scene is remembered because a load may be requested and finished within a
    // single step, leaving nothing pending to see. A step comes before each check, so the shortest
    // answer is one frame, about 0.017. A limit of 2 allows 120 frames; pick one comfortably above
    // the expected wait, since running out returns the limit itself.
    const engine::Scene* before = world.activeScene();
    int frames = 0;
    while (frames < static_cast<int>(limit * 60.0f)) {
      step();
      ++frames;
      if (scenes().hasPendingLoad() || world.activeScene() != before) return static_cast<float>(frames) * kFrame;
    }
    return limit;
  }

  // An unset reference counts as not shown, so the expectation fails instead of a null being
  // dereferenced.
  bool shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeLocally(); }
  std::size_t commandCount(const std::string& name, const std::string& parameter) const {
    // The spaces before the comma and at the end belong to the searched text; changing them makes
    // the count miss its lines.
    return log->count("Cell: " + name + " , parame: " + parameter + " ");
  }

  engine::SceneManager& scenes() { return *world.system<engine::SceneManager>(); }
  engine::PreferenceStore& prefs() { return world.prefs(); }

  // Declared before the world, so it is ready when the constructor registers it and is still there
  // while the world is destroyed.
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  std::filesystem::path assetRoot;
  engine::World world;
  // These pointers stay null until buildRegistry runs. They refer to components that live in the
  // world, and the fixture does not delete them.
  game::GameManager* registry = nullptr;
  game::TpsPlayerController* player = nullptr;
  engine::Animator* animator = nullptr;
  game::BaggingPoint* spot = nullptr;
  game::SoundMangerScript* sound = nullptr;
  engine::AudioSource* mainSource = nullptr;
  engine::AudioSource* musicSource = nullptr;
  engine::AudioSource* jingleSource = nullptr;
  game::GameOverScript* results = nullptr;
  game::DayReport* report = nullptr;

 private:
  // The two scenes the day leaves to, as empty scene files the scene manager can load.
  void writeSceneFiles() {
    // The process id separates test programs running at once, and the counter separates fixtures
    // within one process, so no fixture deletes another's folder.
    static int made = 0;
    assetRoot = std::filesystem::temp_directory_path() /
                ("citydays-day-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(assetRoot / "scenes");
    for (const char* name : {"MainMenu", "GamePlay"}) {
      // The stream is a temporary, so the file is flushed and closed at the end of this statement.
      // MainMenu.json, for example, holds one object named MainMenuMarker.
      std::ofstream(assetRoot / "scenes" / (std::string(name) + ".json"))
          << "{\"objects\": [{\"name\": \"" << name << "Marker\"}]}";
    }
    world.assets().setRoot(assetRoot);
    // The names listed here have to match the file names written above, without their extension.
    scenes().setBuildList(engine::BuildList({"MainMenu", "GamePlay"}));
  }
};

}  // namespace daytest
