#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "desktop/MixerAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace {

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { log.addSink(capture); }
  engine::Log log;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

std::shared_ptr<engine::AudioClip> tone(float seconds) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
  return std::make_shared<engine::AudioClip>("tone", 1, rate, std::move(samples));
}

TEST_F(MixerAudioBackendTest, VoicesPlayStopAndEnd) {
  desktop::MixerAudioBackend backend(log);
  ASSERT_TRUE(backend.ok()) << "no audio device, not even the dummy driver";
  const auto shortClip = tone(0.05f);
  const auto loopClip = tone(0.05f);
  const engine::VoiceId once = backend.start(shortClip, 0.8f, false);
  const engine::VoiceId looped = backend.start(loopClip, 0.5f, true);
  ASSERT_NE(once, 0u);
  ASSERT_NE(looped, 0u);
  EXPECT_NE(once, looped);
  EXPECT_FALSE(backend.isFinished(looped));
  // The short clip plays out by itself (the dummy device consumes sound in real time).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!backend.isFinished(once) && std::chrono::steady_clock::now() < deadline) {
    backend.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(backend.isFinished(once));
  EXPECT_FALSE(backend.isFinished(looped));
  backend.setVolume(looped, 0.1f);
  backend.stop(looped);
  EXPECT_TRUE(backend.isFinished(looped));
  EXPECT_TRUE(backend.isFinished(12345));  // never started
  backend.stop(12345);                     // ignored
}

TEST_F(MixerAudioBackendTest, EmptyClipDoesNotStart) {
  desktop::MixerAudioBackend backend(log);
  ASSERT_TRUE(backend.ok());
  EXPECT_EQ(backend.start(std::make_shared<engine::AudioClip>(), 1.0f, false), 0u);
  EXPECT_EQ(backend.start(nullptr, 1.0f, false), 0u);
}

TEST_F(MixerAudioBackendTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  {
    desktop::MixerAudioBackend backend(log);
    EXPECT_TRUE(backend.ok());
    EXPECT_EQ(backend.driver(), "dummy");
    EXPECT_EQ(capture->count("dummy driver"), 1u);
    EXPECT_NE(backend.start(tone(0.1f), 1.0f, false), 0u);
  }
  if (old) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
