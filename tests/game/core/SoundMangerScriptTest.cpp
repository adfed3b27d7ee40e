/*
 * Plays sounds by name through the manager and reads the outcome from a recording audio backend
 * and from the sources themselves. SoundFixture fills the manager's clip fields, gives the main
 * source a background clip, starts the music and steps one frame. The parameterised test then
 * holds each name against one of three effects, and the remaining tests cover overlapping sounds,
 * unknown names, missing sources and the mute switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/SoundMangerScript.h"
#include "tests/game/core/GameplayFixture.h"

namespace {

using engine::AssetRef;
using engine::AudioClip;
using game::SoundMangerScript;

// OneShot sounds on top of what the main source is playing. Replace puts the new clip on the main
// source and ends the old one. Jingle stops the main source, lowers the music to 0.4 and plays on
// the jingle source.
enum class Effect { OneShot, Replace, Jingle };

struct VocabularyCase {
  const char* name;
  // A pointer to member, because the case table is built before any manager exists; the test
  // applies it to its own manager with sound->*c.clip.
  AssetRef<AudioClip> SoundMangerScript::*clip;
  Effect effect;
};

class SoundFixture : public daytest::GameplayFixture {
 protected:
  void SetUp() override {
    buildRegistry();
    // Each field gets a clip of its own, named clip1, clip2 and so on. With a shared clip, a name
    // that played the wrong field would go unnoticed.
    for (auto member : {&SoundMangerScript::buttonClick_Clip, &SoundMangerScript::selection_Clip,
                        &SoundMangerScript::mainmenu_Clip, &SoundMangerScript::levelComplete_Clip,
                        &SoundMangerScript::levelFailed_Clip, &SoundMangerScript::xpIncreament_Clip,
                        &SoundMangerScript::xpDecreament_Clip, &SoundMangerScript::coinCollect,
                        &SoundMangerScript::parkingComplete_Clip, &SoundMangerScript::carPurchased_Clip,
                        &SoundMangerScript::timerWarning_Clip})
      sound->*member = AudioClip::silence("clip" + std::to_string(++made_), 5.0f);
    backgroundClip = AudioClip::silence("background", 5.0f);
    mainSource->clip = backgroundClip;
    // Music has to be sounding before a test starts, so that a jingle can be seen to lower its
    // volume without stopping it.
    musicSource->clip = AudioClip::silence("music", 30.0f);
    musicSource->play();
    step();  // the manager's first frame takes its own source
  }

  engine::RecordingAudioBackend& backend() {
    // The cast is unchecked, so it holds only as long as the audio system in these tests runs on a
    // RecordingAudioBackend.
    return static_cast<engine::RecordingAudioBackend&>(world.system<engine::AudioSystem>()->backend());
  }
  // Looks through the voices of all sources, so it tells that a clip is heard but not where; the
  // tests check the source separately.
  bool sounding(const AssetRef<AudioClip>& clip) {
    for (const auto* voice : backend().playing())
      if (voice->clip == clip) return true;
    return false;
  }
  std::size_t soundingCount(const AssetRef<AudioClip>& clip) {
    std::size_t n = 0;
    for (const auto* voice : backend().playing()) n += voice->clip == clip ? 1 : 0;
    return n;
  }

  AssetRef<AudioClip> backgroundClip;

 private:
  int made_ = 0;
};

class SoundVocabularyTest : public SoundFixture, public ::testing::WithParamInterface<VocabularyCase> {};

TEST_P(SoundVocabularyTest, EachNamePlaysItsClipTheWayTheVocabularySays) {
  const VocabularyCase& c = GetParam();
  const AssetRef<AudioClip> clip = sound->*c.clip;
  // Without a voice already on the main source, the checks that a replacement or a jingle silences
  // it would pass even if nothing had been stopped.
  mainSource->play();  // the background clip is sounding on the main source
  sound->PlayAudioClip(c.name);

  EXPECT_TRUE(sounding(clip)) << c.name;
  switch (c.effect) {
    case Effect::OneShot:
      EXPECT_EQ(mainSource->clip, backgroundClip);
      EXPECT_TRUE(sounding(backgroundClip));
      EXPECT_EQ(musicSource->volume(), 1.0f);
      break;
    case Effect::Replace:
      EXPECT_EQ(mainSource->clip, clip);
      EXPECT_FALSE(sounding(backgroundClip));
      break;
    case Effect::Jingle:
      // The main source is stopped but keeps its clip: it has no voices left, yet its clip field
      // still holds the background.
      EXPECT_EQ(mainSource->voiceCount(), 0u);
      EXPECT_EQ(mainSource->clip, backgroundClip);
      EXPECT_FLOAT_EQ(musicSource->volume(), 0.4f);
      EXPECT_TRUE(musicSource->isPlaying());
      EXPECT_EQ(jingleSource->clip, clip);
      EXPECT_TRUE(jingleSource->isPlaying());
      break;
  }
  // This line is what the manager logs for a name it does not know, so its absence shows that the
  // name was recognised.
  EXPECT_FALSE(log->containsInfo("There is no audio Clip to play"));
}

// The names are matched exactly and do not always follow the field: "successfullyPurchased" plays
// carPurchased_Clip, and "coincollect" is all lower case while its field is not.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, SoundVocabularyTest,
    ::testing::Values(VocabularyCase{"buttonClick", &SoundMangerScript::buttonClick_Clip, Effect::OneShot},
                      VocabularyCase{"selection", &SoundMangerScript::selection_Clip, Effect::Replace},
                      VocabularyCase{"mainmenu", &SoundMangerScript::mainmenu_Clip, Effect::Replace},
                      VocabularyCase{"levelComplete", &SoundMangerScript::levelComplete_Clip, Effect::Jingle},
                      VocabularyCase{"levelFailed", &SoundMangerScript::levelFailed_Clip, Effect::Jingle},
                      VocabularyCase{"xpIncreament", &SoundMangerScript::xpIncreament_Clip, Effect::OneShot},
                      VocabularyCase{"xpDecreament", &SoundMangerScript::xpDecreament_Clip, Effect::OneShot},
                      VocabularyCase{"coincollect", &SoundMangerScript::coinCollect, Effect::OneShot},
                      VocabularyCase{"parkingComplete", &SoundMangerScript::parkingComplete_Clip, Effect::OneShot},
                      VocabularyCase{"successfullyPurchased", &SoundMangerScript::carPurchased_Clip, Effect::OneShot},
                      VocabularyCase{"timerWarning", &SoundMangerScript::timerWarning_Clip, Effect::OneShot}),
    [](const ::testing::TestParamInfo<VocabularyCase>& info) { return std::string(info.param.name); });


TEST_F(SoundFixture, TwoCoinSoundsOverlapWithoutInterruptingTheSelectionClip) {
  sound->PlayAudioClip("selection");
  sound->PlayAudioClip("coincollect");
  sound->PlayAudioClip("coincollect");
  // Two voices of the same clip at once show that the second coin neither restarted nor replaced
  // the first.
  EXPECT_EQ(soundingCount(sound->coinCollect), 2u);
  EXPECT_TRUE(sounding(sound->selection_Clip));
  EXPECT_EQ(mainSource->clip, sound->selection_Clip);
}

TEST_F(SoundFixture, ANameThatDiffersOnlyInCasePlaysNothing) {
  const std::size_t before = backend().playing().size();
  for (const char* name : {"LevelComplete", "levelcomplete", "Coincollect", ""}) {
    // Cleared in each round, or the line logged for the first name would satisfy the check for the
    // ones after it.
    log->clear();
    sound->PlayAudioClip(name);
    EXPECT_TRUE(log->containsInfo("There is no audio Clip to play")) << name;
  }
  EXPECT_EQ(backend().playing().size(), before);
  EXPECT_FALSE(jingleSource->isPlaying());
  EXPECT_EQ(musicSource->volume(), 1.0f);
}

// The main menu's manager: clicks only, with no music or jingle source of its own.
TEST_F(SoundFixture, AManagerWithoutMusicOrJingleSourcesPlaysAJingleOnNeither) {
  auto& o = object("MenuSound");
  auto& source = o.addComponent<engine::AudioSource>();
  source.playOnCreate = false;
  auto& menuSound = o.addComponent<SoundMangerScript>();
  menuSound.buttonClick_Clip = AudioClip::silence("click", 0.1f);
  menuSound.levelComplete_Clip = AudioClip::silence("jingle", 1.0f);
  // The manager picks up the AudioSource on its object during its first frame, so this step has to
  // come before any PlayAudioClip call.
  step();
  menuSound.PlayAudioClip("buttonClick");
  EXPECT_TRUE(sounding(menuSound.buttonClick_Clip));
  // The click was started just before with no frame in between, so there is still a sound on this
  // source for the jingle to stop.
  menuSound.PlayAudioClip("levelComplete");
  EXPECT_FALSE(sounding(menuSound.levelComplete_Clip));
  EXPECT_EQ(source.voiceCount(), 0u) << "the jingle still stops the main source";
  EXPECT_EQ(musicSource->volume(), 1.0f) << "another scene's music is not this manager's";
  EXPECT_FALSE(jingleSource->isPlaying());
  // Missing music and jingle sources are a normal setup and must not log an error, unlike a
  // missing main source, which the next test covers.
  for (const auto& line : log->lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(SoundFixture, AManagerWithNoSourceOnItsObjectSaysSoAndPlaysNothing) {
  auto& menuSound = object("Silent").addComponent<SoundMangerScript>();
  menuSound.coinCollect = AudioClip::silence("coin", 0.1f);
  step();
  menuSound.PlayAudioClip("coincollect");
  EXPECT_TRUE(log->containsError("SoundMangerScript on \"Silent\": there is no AudioSource on its object to play on"));
  EXPECT_FALSE(sounding(menuSound.coinCollect));
}

TEST_F(SoundFixture, TheMuteControlTogglesTheListenerVolume) {
  auto& audio = *world.system<engine::AudioSystem>();
  // The flag is true while the sound is off: the first call sets it and drops the volume to 0, and
  // the second clears it and brings back 1. It is static, so it is shared between managers and
  // outlasts this world.
  sound->MuteCompleteAudio();
  EXPECT_TRUE(SoundMangerScript::AudioOn_OFF);
  EXPECT_EQ(audio.listenerVolume(), 0.0f);
  sound->MuteCompleteAudio();
  EXPECT_FALSE(SoundMangerScript::AudioOn_OFF);
  EXPECT_EQ(audio.listenerVolume(), 1.0f);
}

}  // namespace
