#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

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

// Sets an environment variable for the life of the object, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// The 16-bit samples SDL's disk driver wrote to `file` (none when there is no file), and the
// file removed.
std::vector<std::int16_t> takeSamples(const std::filesystem::path& file) {
  std::vector<std::int16_t> out;
  {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
  }
  std::filesystem::remove(file);
  return out;
}

// What the device is given, through SDL's disk driver (which writes the mixed stream to a file):
// a looped voice under a one-shot one, each at its channel's volume, summed with clipping; the
// one-shot stops after exactly its samples, and stopping the looped one leaves silence.
TEST_F(MixerAudioBackendTest, TheDeviceGetsTheVoicesMixedAtTheirVolumes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("citydays-mix-" + std::to_string(::getpid()) + ".raw");
  std::vector<std::int16_t> out;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    desktop::MixerAudioBackend backend(log);
    ASSERT_TRUE(backend.ok());
    ASSERT_EQ(backend.driver(), "disk");
    // The device's own format (44.1 kHz stereo), so the clips reach it unconverted.
    const int rate = 44100;
    std::vector<std::int16_t> bed(2 * 64, 30000);  // a loud loop, to show the clipping
    for (std::size_t i = 0; i < bed.size(); i += 2) bed[i] = 1000;  // left quiet, right loud
    std::vector<std::int16_t> shot(2 * 4410);
    for (std::size_t i = 0; i < shot.size(); ++i) shot[i] = static_cast<std::int16_t>((static_cast<int>(i % 201) - 100) * 100);
    const auto bedClip = std::make_shared<engine::AudioClip>("bed", 2, rate, bed);
    const auto shotClip = std::make_shared<engine::AudioClip>("shot", 2, rate, shot);
    const engine::VoiceId loop = backend.start(bedClip, 1.0f, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const engine::VoiceId once = backend.start(shotClip, 0.5f, false);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!backend.isFinished(once) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(backend.isFinished(once));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // several more buffers of the loop
    backend.stop(loop);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  out = takeSamples(file);
  ASSERT_FALSE(out.empty()) << "nothing reached " << file;

  // Silence, the loop alone, the loop under the one-shot, the loop alone, silence.
  auto bedAt = [](std::size_t i) { return i % 2 == 0 ? 1000 : 30000; };
  std::size_t i = 0;
  while (i < out.size() && out[i] == 0) ++i;
  ASSERT_LT(i, out.size());
  ASSERT_EQ(i % 2, 0u);
  const std::size_t loopStart = i;
  while (i < out.size() && out[i] == bedAt(i - loopStart)) ++i;
  ASSERT_GT(i, loopStart + 2 * 64) << "the loop played less than once before the one-shot";
  const std::size_t shotStart = i;  // its first sample, -100 * 100, cannot pass for the loop's
  for (std::size_t k = 0; k < 2 * 4410; ++k, ++i) {
    ASSERT_LT(i, out.size());
    const int shotSample = (static_cast<int>(k % 201) - 100) * 100;
    const int expected = std::clamp(bedAt(i - loopStart) + shotSample * 64 / 128, -32768, 32767);
    ASSERT_EQ(out[i], expected) << "sample " << k << " of the one-shot";
  }
  ASSERT_GT(shotStart, loopStart);
  std::size_t afterShot = 0;
  while (i < out.size() && out[i] == bedAt(i - loopStart)) ++i, ++afterShot;
  EXPECT_GT(afterShot, 2u * 64) << "the loop went on after the one-shot";
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), [](std::int16_t v) { return v == 0; }))
      << "after the loop stopped";
}

// A window opens the device after its first frame: what was started before waits for it (not
// finished, its volume and a stop kept) and then plays from its first sample; nothing opens twice.
TEST_F(MixerAudioBackendTest, VoicesStartedBeforeTheDeviceOpensPlayFromTheirStart) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("citydays-late-" + std::to_string(::getpid()) + ".raw");
  const int rate = 44100;
  std::vector<std::int16_t> shot(2 * 2205);
  for (std::size_t i = 0; i < shot.size(); ++i) shot[i] = static_cast<std::int16_t>(static_cast<int>(i % 97) * 100 + 100);
  std::vector<std::int16_t> out;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    desktop::MixerAudioBackend backend(log, desktop::MixerAudioBackend::DeviceOpening::OnOpen);
    EXPECT_FALSE(backend.ok());
    EXPECT_EQ(capture->count("audio: "), 0u) << "no device before open()";
    const engine::VoiceId once = backend.start(std::make_shared<engine::AudioClip>("shot", 2, rate, shot), 1.0f, false);
    const engine::VoiceId stopped = backend.start(tone(0.5f), 1.0f, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(stopped, 0u);
    EXPECT_EQ(backend.start(std::make_shared<engine::AudioClip>(), 1.0f, false), 0u);
    backend.setVolume(once, 0.5f);
    backend.stop(stopped);
    EXPECT_TRUE(backend.isFinished(stopped));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(backend.isFinished(once)) << "a voice waiting for the device has not played yet";
    backend.update();
    backend.open();
    backend.open();
    ASSERT_TRUE(backend.ok());
    EXPECT_EQ(capture->count("audio: disk at "), 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!backend.isFinished(once) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(backend.isFinished(once));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  out = takeSamples(file);
  ASSERT_FALSE(out.empty()) << "nothing reached " << file;
  // Its samples at half volume from the first, alone (the stopped loop never sounds), then silence.
  std::size_t i = 0;
  while (i < out.size() && out[i] == 0) ++i;
  ASSERT_GE(out.size() - i, shot.size()) << "the voice did not play whole";
  for (std::size_t k = 0; k < shot.size(); ++k, ++i) ASSERT_EQ(out[i], shot[k] * 64 / 128) << "sample " << k;
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), [](std::int16_t v) { return v == 0; }));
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
