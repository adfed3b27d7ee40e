/*
 * Builds small WAV files in memory and checks what decodeAudioClip makes of them. A WavSpec
 * describes the header and samples, wav turns it into bytes, and the tests compare the decoded
 * clip or the error text. Valid input covers sample widths and a data chunk cut short; a table of
 * broken input checks that each error names the clip and its problem. The last test writes such a
 * file to disk and loads it through the world's asset store.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// WAV numbers are little-endian, so the lowest byte goes first whatever the byte order of the
// machine running the test.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Takes exactly four characters, so shorter tags need padding, as in "fmt " with its trailing
// space.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a valid 16-bit mono PCM file, so a test changes just the part it is about.
struct WavSpec {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::vector<std::uint8_t> data;
  bool withFormat = true;
  bool withData = true;
  std::uint32_t declaredDataSize = 0xFFFFFFFFu;  // the real size unless set
};

std::vector<std::uint8_t> wav(const WavSpec& s) {
  std::vector<std::uint8_t> b;
  putTag(b, "RIFF");
  // The overall RIFF size is left at zero, so these files decode only if the reader does not
  // depend on it.
  put32(b, 0);
  putTag(b, "WAVE");
  putTag(b, "LIST");  // a chunk readers must skip
  // The declared size is 3 but four bytes follow, since RIFF chunks are padded to an even length.
  // A reader that skipped just three would look for the next tag one byte early.
  put32(b, 3);
  for (char c : {'a', 'b', 'c', '\0'}) b.push_back(static_cast<std::uint8_t>(c));  // odd size, padded
  if (s.withFormat) {
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, s.format);
    put16(b, s.channels);
    put32(b, s.rate);
    // Bytes per second, then bytes per frame: 8000 Hz, two channels and 16 bits give 32000 and 4.
    put32(b, s.rate * s.channels * s.bits / 8);
    put16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
    put16(b, s.bits);
  }
  if (s.withData) {
    putTag(b, "data");
    put32(b, s.declaredDataSize == 0xFFFFFFFFu ? static_cast<std::uint32_t>(s.data.size()) : s.declaredDataSize);
    for (std::uint8_t byte : s.data) b.push_back(byte);
  }
  return b;
}

// Eight values in two channels make four frames. The samples include both 16-bit limits, and the
// cast to unsigned keeps the bit pattern of the negative ones.
TEST(AudioClipWav, Reads16BitStereo) {
  WavSpec s;
  s.channels = 2;
  s.rate = 8000;
  for (std::int16_t v : {100, -100, 32767, -32768, 5, 6, 7, 8}) put16(s.data, static_cast<std::uint16_t>(v));
  std::string error;
  auto clip = decodeAudioClip(wav(s), "stereo", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 8000);
  EXPECT_EQ(clip->frames(), 4u);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{100, -100, 32767, -32768, 5, 6, 7, 8}));
}

// Eight-bit WAV samples are unsigned with silence at 128, so widening subtracts 128 and multiplies
// by 256: 0 becomes -32768 and 255 becomes 32512.
TEST(AudioClipWav, Widens8BitSamples) {
  WavSpec s;
  s.bits = 8;
  s.data = {0, 128, 255};
  std::string error;
  auto clip = decodeAudioClip(wav(s), "bytes", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{-32768, 0, 127 << 8}));
}

TEST(AudioClipWav, ADataChunkLongerThanTheFileKeepsWhatIsThere) {
  WavSpec s;
  s.data = {1, 0, 2, 0, 3};  // two whole frames and a stray byte
  // Claims 1000 bytes where five exist. Decoding must stop at the real end and drop the odd byte,
  // which leaves the samples 1 and 2.
  s.declaredDataSize = 1000;
  std::string error;
  auto clip = decodeAudioClip(wav(s), "cut", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, 2}));
}

// The name serves as both the test name and the end of the clip's path; mentions is text the error
// must contain.
struct BadAudio {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* mentions;
};

// Each spec breaks one thing, so the expected message points to a single cause. The fake Ogg
// begins with the right tag, which gets it past recognition and makes it fail in decoding instead.
std::vector<BadAudio> badAudio() {
  WavSpec compressed;
  compressed.format = 2;
  WavSpec deep;
  deep.bits = 24;
  WavSpec noData;
  noData.withData = false;
  WavSpec noFormat;
  noFormat.withFormat = false;
  WavSpec silentChannels;
  silentChannels.channels = 0;
  std::vector<std::uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
  return {{"empty", {}, "neither a WAV nor an Ogg"},
          {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg"},
          {"compressed", wav(compressed), "uncompressed PCM"},
          {"deep", wav(deep), "24"},
          {"noData", wav(noData), "no data chunk"},
          {"noFormat", wav(noFormat), "before the format chunk"},
          {"channels", wav(silentChannels), "channel count"},
          {"fakeOgg", fakeOgg, "cannot be decoded"}};
}

class AudioClipErrors : public testing::TestWithParam<BadAudio> {};

TEST_P(AudioClipErrors, NameTheClipAndTheProblem) {
  std::string error;
  EXPECT_FALSE(decodeAudioClip(GetParam().bytes, std::string("sounds/") + GetParam().name, error));
  EXPECT_NE(error.find(std::string("sounds/") + GetParam().name), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// GoogleTest accepts only letters, digits and underscores in these names, so new rows need a name
// of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, AudioClipErrors, testing::ValuesIn(badAudio()),
                         [](const testing::TestParamInfo<BadAudio>& info) { return std::string(info.param.name); });

TEST(AudioClipAsset, LoadsThroughTheAssetStoreByFileName) {
  World world;
  installAudio(world);
  const auto dir = std::filesystem::temp_directory_path() / ("citydays-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  WavSpec s;
  // Four bytes of 16-bit mono are two frames. The clip takes its name, horn, from the file without
  // folder or extension.
  s.data = {0, 0, 0, 0};
  const auto bytes = wav(s);
  std::ofstream(dir / "sounds" / "horn.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  world.assets().setRoot(dir);

  std::string error;
  auto clip = world.assets().load<AudioClip>("sounds/horn.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "horn");
  EXPECT_EQ(clip->frames(), 2u);
  EXPECT_FALSE(world.assets().load<AudioClip>("sounds/none.wav", error));
  EXPECT_NE(error.find("none.wav"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
