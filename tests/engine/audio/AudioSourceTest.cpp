/*
 * Plays silent clips through AudioSource components and checks the voices that reach a recording
 * backend, so no sound device is needed. A source starts one voice for its main clip and another
 * for each one-shot, while the AudioSystem holds the backend and the master volume. Stepping the
 * world moves voices along and lets finished ones drop out. The tests look at playing() for live
 * voices and at voices() for ones that have already stopped.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class AudioSourcePlayback : public testing::Test {
 protected:
  World world;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  AudioSystem& audio = installAudio(world);
  // The cast throws if installAudio did not provide a recording backend. The reference belongs to
  // that first backend, so a test that calls setBackend has to fetch the new one itself.
  RecordingAudioBackend& backend = dynamic_cast<RecordingAudioBackend&>(audio.backend());
  GameObject& object = world.createObject("SoundManger");
  AudioSource& source = addSource();

  std::shared_ptr<AudioClip> music = AudioClip::silence("music", 10.0f);
  std::shared_ptr<AudioClip> horn = AudioClip::silence("horn", 1.0f);
  std::shared_ptr<AudioClip> shout = AudioClip::silence("shout", 0.5f);

  // Runs while the fixture is being built and uses log and object, so both must be declared before
  // source.
  AudioSource& addSource() {
    world.log().addSink(log);
    auto& s = object.addComponent<AudioSource>();
    s.playOnCreate = false;
    return s;
  }
  void run(float seconds, float dt = 0.05f) {
    // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step when the
    // division lands just below a whole number.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
  std::vector<std::string> playingClips() const {
    std::vector<std::string> out;
    for (const auto* v : backend.playing()) out.push_back(v->clip->name());
    return out;
  }
};

// At 0.6 s the half-second shout is over, and at 1.1 s the one-second horn is too. The source's
// time follows its main clip, not the one-shots.
TEST_F(AudioSourcePlayback, OverlappingOneShotsLeaveTheSourceClipUntouched) {
  source.clip = music;
  source.play();
  source.playOneShot(horn);
  source.playOneShot(shout, 0.5f);
  EXPECT_EQ(source.clip, music);
  EXPECT_EQ(playingClips(), (std::vector<std::string>{"music", "horn", "shout"}));
  EXPECT_EQ(source.voiceCount(), 3u);

  run(0.6f);
  EXPECT_EQ(playingClips(), (std::vector<std::string>{"music", "horn"}));
  run(0.5f);
  EXPECT_EQ(playingClips(), (std::vector<std::string>{"music"}));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.1f, 1e-3f);
  EXPECT_EQ(source.clip, music);
}

// Without a main clip, isPlaying depends on the one-shots alone, and playing one does not assign
// the clip field.
TEST_F(AudioSourcePlayback, OneShotsAloneMakeTheSourcePlayUntilTheyEnd) {
  source.playOneShot(horn);
  source.playOneShot(horn);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(source.clip);
  run(1.05f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend.playing().empty());
}

TEST_F(AudioSourcePlayback, ListenerVolumeIsTheMasterVolume) {
  source.clip = music;
  source.setVolume(0.8f);
  source.play();
  source.playOneShot(horn, 0.5f);
  audio.setListenerVolume(0.0f);
  for (const auto* v : backend.playing()) EXPECT_FLOAT_EQ(v->volume, 0.0f) << v->clip->name();
  // A one-shot started at master volume zero still gets a voice, so it can be heard once the
  // volume is raised.
  source.playOneShot(shout);
  EXPECT_FLOAT_EQ(backend.playing().back()->volume, 0.0f);

  audio.setListenerVolume(0.5f);
  const auto voices = backend.playing();
  // A voice's volume is source volume times one-shot scale times master volume: music 0.8 * 0.5 =
  // 0.4, horn 0.8 * 0.5 * 0.5 = 0.2, shout 0.8 * 1 * 0.5 = 0.4.
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FLOAT_EQ(voices[0]->volume, 0.4f);
  EXPECT_FLOAT_EQ(voices[1]->volume, 0.2f);
  EXPECT_FLOAT_EQ(voices[2]->volume, 0.4f);

  // Values above one are clamped.
  audio.setListenerVolume(7.0f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
}

TEST_F(AudioSourcePlayback, TheListenerComponentSetsTheSameMasterVolume) {
  auto& listener = world.createObject("Camera").addComponent<AudioListener>();
  source.clip = music;
  source.play();
  listener.setVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.25f);
  EXPECT_FLOAT_EQ(listener.volume(), 0.25f);
  EXPECT_FLOAT_EQ(backend.playing()[0]->volume, 0.25f);
}

// Muting sets the voice's volume to zero but keeps it running, so unmuting restores 0.4. A
// negative volume is clamped to zero.
TEST_F(AudioSourcePlayback, MuteAndVolumeApplyToPlayingVoices) {
  source.clip = music;
  source.play();
  source.setVolume(0.4f);
  EXPECT_FLOAT_EQ(backend.playing()[0]->volume, 0.4f);
  source.setMute(true);
  EXPECT_FLOAT_EQ(backend.playing()[0]->volume, 0.0f);
  EXPECT_TRUE(source.isPlaying());
  source.setMute(false);
  EXPECT_FLOAT_EQ(backend.playing()[0]->volume, 0.4f);
  source.setVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourcePlayback, StopEndsTheClipAndEveryOneShot) {
  source.clip = music;
  source.loop = true;
  source.play();
  source.playOneShot(horn);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend.playing().empty());
  // Stopped voices stay in voices(), which is how the test can still see that the music was
  // started as a loop.
  ASSERT_EQ(backend.voices().size(), 2u);
  EXPECT_TRUE(backend.voices()[0].stopped);
  EXPECT_TRUE(backend.voices()[0].loop);
  EXPECT_TRUE(backend.voices()[1].stopped);
  run(0.2f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, PlayAgainRestartsTheClipButKeepsOneShots) {
  source.clip = horn;
  source.play();
  source.playOneShot(shout);
  run(0.3f);
  source.clip = music;  // replace the clip, then play
  source.play();
  // Only the old main voice is replaced. The new one starts after the one-shot and so comes last
  // in the list.
  EXPECT_EQ(playingClips(), (std::vector<std::string>{"shout", "music"}));
  EXPECT_NEAR(source.time(), 0.0f, 1e-6f);
}

// With a time scale of zero the one-second horn still ends between 0.9 s and 1.05 s of steps.
TEST_F(AudioSourcePlayback, SoundsRunInRealTimeWhateverTheTimeScale) {
  source.clip = horn;
  source.play();
  world.time().setTimeScale(0.0f);
  run(0.9f);
  EXPECT_TRUE(source.isPlaying());
  run(0.15f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, ALoopingClipKeepsPlaying) {
  source.clip = shout;
  source.loop = true;
  source.play();
  run(2.0f);
  EXPECT_TRUE(source.isPlaying());
  // Two seconds are four full passes of the half-second clip; the tolerance leaves room for one
  // 0.05 s step past the wrap.
  EXPECT_NEAR(source.time(), 0.0f, 0.06f);
}

// The backend can end a voice before the clip's length is up, and by the next step the source must
// no longer report it as playing.
TEST_F(AudioSourcePlayback, AVoiceTheBackendEndsEarlyStopsPlaying) {
  source.clip = music;
  source.play();
  backend.finish(backend.playing()[0]->id);
  run(0.05f);
  EXPECT_FALSE(source.isPlaying());
}

// When the backend refuses a voice, both kinds of play must leave the source not playing.
TEST_F(AudioSourcePlayback, ADeviceWithoutRoomMeansNoSoundAndNoCrash) {
  backend.setRefuseVoices(true);
  source.clip = music;
  source.play();
  source.playOneShot(horn);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, MissingClipsAreErrorLines) {
  source.play();
  EXPECT_TRUE(log->containsError("'SoundManger' has no clip to play"));
  source.playOneShot(nullptr);
  EXPECT_TRUE(log->containsError("missing clip"));
  // Neither call may reach the backend, not even with a voice that stops at once.
  EXPECT_TRUE(backend.voices().empty());
}

// The clip is set while the object is inactive, so enabling the source finds something to play.
TEST_F(AudioSourcePlayback, PlayOnCreatePlaysWhenEnabledAndDisablingStops) {
  auto& other = world.createObject("Car");
  other.setActive(false);
  auto& s = other.addComponent<AudioSource>();
  s.clip = music;
  other.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  other.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(backend.playing().empty());
}

// The step after destroy gives the world the chance to remove the object before the voices are
// checked.
TEST_F(AudioSourcePlayback, DestroyingTheSourceStopsItsVoices) {
  source.clip = music;
  source.play();
  world.destroy(object);
  run(0.05f);
  EXPECT_TRUE(backend.playing().empty());
}

// Notes the voices it was asked to stop, where the test can read them after it is gone.
struct SpyBackend : RecordingAudioBackend {
  // Must be set before the first stop, which uses it unchecked.
  std::vector<VoiceId>* stops = nullptr;
  // Records the id, then passes the call on so that the voice is still marked as stopped.
  void stop(VoiceId v) override {
    stops->push_back(v);
    RecordingAudioBackend::stop(v);
  }
};

// Swapping backends must stop both running voices on the old one and clear them from the source.
// The next one-shot then has to appear on the new backend, which proves that the source does not
// hold on to the old one.
TEST_F(AudioSourcePlayback, ANewBackendStopsTheOldOnesVoicesAndTakesOver) {
  std::vector<VoiceId> stops;
  auto spy = std::make_unique<SpyBackend>();
  spy->stops = &stops;
  audio.setBackend(std::move(spy));
  source.clip = music;
  source.play();
  source.playOneShot(horn);
  ASSERT_EQ(source.voiceCount(), 2u);

  audio.setBackend(std::make_unique<RecordingAudioBackend>());
  EXPECT_EQ(stops.size(), 2u);
  EXPECT_FALSE(source.isPlaying());
  auto& fresh = dynamic_cast<RecordingAudioBackend&>(audio.backend());
  source.playOneShot(horn);
  EXPECT_EQ(fresh.playing().size(), 1u);
}

}  // namespace
