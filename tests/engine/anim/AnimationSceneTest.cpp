// Animations and sounds authored in a scene file: clip assets by path, the end event bound to
// another component's operation.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/registerAnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/audio/registerAudioComponents.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// Takes the whole chain from JSON text to sound: the loader builds three objects, the Animation is
// already playing before a single step has run, and when its one-second clip ends, onEnd calls
// play on the AudioSource.
TEST(AnimationInAScene, AClipFromAFilePlaysAndItsEndEventPlaysASound) {
  animtest::AnimWorld w;
  registerAnimationComponents(w.world.registry());
  registerAudioComponents(w.world.registry());
  AudioSystem& audio = installAudio(w.world);

  const auto dir = std::filesystem::temp_directory_path() / ("citydays-animscene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "anim");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the loader asks for it. The JSON gives no name, so the "Appear" checked below has to
  // come from the file name.
  std::ofstream(dir / "anim" / "Appear.json")
      << R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]})";
  w.world.assets().setRoot(dir);
  w.world.assets().add(AudioClip::kAssetKind, "sounds/ding.wav", AudioClip::silence("ding", 0.5f));

  SceneLoader loader(w.world);
  // The onEnd target refers to the id of an object that comes later in the list, so references
  // must not depend on the order of objects.
  auto file = loader.parse(R"({"objects": [
    {"name": "Buttons", "components": [{"type": "Animation", "fields": {
       "clip": "anim/Appear.json",
       "onEnd": [{"target": "sound", "op": "play"}]}}]},
    {"name": "Sound", "id": "sound", "components": [{"type": "AudioSource", "fields": {
       "clip": "sounds/ding.wav", "playOnCreate": false, "volume": 0.5}}]},
    {"name": "Player", "components": [{"type": "Animator", "fields": {
       "parameters": [{"name": "SitOn", "value": true}]}}]}
  ]})",
                           "scenes/Test.json");
  ASSERT_TRUE(file);
  ASSERT_TRUE(loader.instantiate(*file, w.world.createScene("Test"))) << (loader.errors().empty() ? "" : loader.errors()[0]);

  GameObject* buttons = w.world.find("Buttons");
  ASSERT_TRUE(buttons);
  auto* sound = w.world.find("Sound")->getComponent<AudioSource>();
  EXPECT_TRUE(buttons->getComponent<Animation>()->isPlaying("Appear"));
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_TRUE(w.world.find("Player")->getComponent<Animator>()->getBool("SitOn"));

  // The clip ends at 1.0 s and starts the 0.5 s sound, which is still sounding at 1.1 s. Running
  // past about 1.5 s would find it finished.
  w.run(1.1f);
  EXPECT_FLOAT_EQ(buttons->transform().localPosition().x, 10.0f);
  EXPECT_TRUE(sound->isPlaying());
  auto& backend = dynamic_cast<RecordingAudioBackend&>(audio.backend());
  ASSERT_EQ(backend.playing().size(), 1u);
  EXPECT_FLOAT_EQ(backend.playing()[0]->volume, 0.5f);
  std::filesystem::remove_all(dir);
}

}  // namespace
