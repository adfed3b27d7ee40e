// The device's notices handed to a world: who hears them, in which order, and what the engine
// does with each (the store saved, sound off and on, unused assets dropped).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/core/Texture.h"
#include "engine/core/World.h"
#include "engine/services/AppNotices.h"

using namespace engine;

namespace {

// Members are built from top to bottom and each one uses those above it: the audio system needs
// the world, the backend comes from the audio system, and the listener reads the store, the audio
// system and the list. Reordering them would bind references too early. Destruction runs the other
// way, so the connection goes before anything its lambda reads.
class AppNoticesTest : public ::testing::Test {
 protected:
  World world;
  AudioSystem& audio = installAudio(world);
  RecordingAudioBackend& backend = dynamic_cast<RecordingAudioBackend&>(audio.backend());
  MemoryPreferenceStore& store = dynamic_cast<MemoryPreferenceStore&>(world.prefs());
  std::vector<std::string> heard;
  // Each entry records the state at the moment of delivery, not after the notice is done. That is
  // how the order is tested: "saves=0 suspended=0" for a background notice means the listener ran
  // before both the save and the silencing.
  ScopedConnection listening = world.app().notices().connect([this](AppNotice n) {
    heard.push_back(std::string(appNoticeName(n)) + " saves=" + std::to_string(store.saveCount()) +
                    " suspended=" + std::to_string(audio.suspended()));
  });

  AudioSource& music() {
    auto& s = world.createObject("Music").addComponent<AudioSource>();
    s.playOnCreate = false;
    s.clip = AudioClip::silence("music", 10.0f);
    s.loop = true;
    s.setVolume(0.5f);
    return s;
  }
  // Returns 0 both when nothing plays and when all voices are muted, so a test that expects
  // silence also checks how many voices are playing.
  float loudest() const {
    float v = 0.0f;
    for (const auto* voice : backend.playing()) v = std::max(v, voice->volume);
    return v;
  }
};

TEST_F(AppNoticesTest, BackgroundIsHeardBeforeTheSaveAndTheSilenceAndForegroundAfterTheSound) {
  AudioSource& source = music();
  world.step(0.016f);
  source.play();
  world.step(0.016f);
  ASSERT_FLOAT_EQ(loudest(), 0.5f);

  EXPECT_TRUE(sendAppNotice(world, AppNotice::Background));
  EXPECT_TRUE(world.app().inBackground());
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_FLOAT_EQ(loudest(), 0.0f);
  EXPECT_EQ(backend.playing().size(), 1u) << "the music keeps its place";
  world.step(0.016f);
  EXPECT_FLOAT_EQ(loudest(), 0.0f) << "and stays silent";

  EXPECT_TRUE(sendAppNotice(world, AppNotice::Foreground));
  EXPECT_FALSE(world.app().inBackground());
  EXPECT_FLOAT_EQ(loudest(), 0.5f);
  // The second entry reads saves=1 because the save from the background notice is already counted,
  // and suspended=0 because the sound is back before the listeners hear of the foreground.
  EXPECT_EQ(heard, (std::vector<std::string>{"background saves=0 suspended=0", "foreground saves=1 suspended=0"}));
}

TEST_F(AppNoticesTest, ANoticeForWhereTheAppAlreadyIsIsNotTaken) {
  // A new world starts in the foreground, so this first notice changes nothing. A notice not taken
  // reaches no listener and saves nothing: of the three sent here, one is heard.
  EXPECT_FALSE(sendAppNotice(world, AppNotice::Foreground));
  EXPECT_TRUE(sendAppNotice(world, AppNotice::Background));
  EXPECT_FALSE(sendAppNotice(world, AppNotice::Background));
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"background saves=0 suspended=0"}));
}

TEST_F(AppNoticesTest, ASoundStartedInTheBackgroundIsSilentUntilTheForeground) {
  sendAppNotice(world, AppNotice::Background);
  AudioSource& source = music();
  world.step(0.016f);
  source.play();
  world.step(0.016f);
  ASSERT_EQ(backend.playing().size(), 1u);
  EXPECT_FLOAT_EQ(loudest(), 0.0f);
  // No second play() and no step come between this notice and the check, so the notice itself must
  // raise the voice that is already running.
  sendAppNotice(world, AppNotice::Foreground);
  EXPECT_FLOAT_EQ(loudest(), 0.5f);
}

TEST_F(AppNoticesTest, LowMemoryIsHeardThenDropsUnusedAssetsAndLeavesTheAppWhereItIs) {
  world.assets().registerLoader("Texture", [](const std::filesystem::path&, std::string&) -> std::shared_ptr<Asset> {
    return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 9));
  });
  std::string error;
  // The result is not kept, so the test itself holds no reference that would keep the texture in
  // use.
  world.assets().load<Texture>("a.png", error);
  ASSERT_EQ(world.assets().size(), 1u);
  EXPECT_TRUE(sendAppNotice(world, AppNotice::LowMemory));
  // Low memory is an event and not a state, so unlike a second Background a repeat is taken and
  // heard again.
  EXPECT_TRUE(sendAppNotice(world, AppNotice::LowMemory));
  EXPECT_EQ(world.assets().size(), 0u);
  EXPECT_FALSE(world.app().inBackground());
  EXPECT_EQ(store.saveCount(), 0);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
