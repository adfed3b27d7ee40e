/*
 * Decodes WAV and Ogg Vorbis data into clips of interleaved 16-bit samples, and makes silent
 * clips. loadAudioClip reads the whole file into memory, and decodeAudioClip picks a decoder from
 * the leading bytes, whatever the file extension says. Errors pass through failWith, which fills
 * the text and gives back null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds) {
  constexpr int kRate = 22050;
  // Rounds to the nearest frame, so 0.1 seconds gives 2205. Zero, negative or NaN seconds give a
  // clip without samples.
  const auto frames = static_cast<std::size_t>(seconds > 0.0f ? seconds * kRate + 0.5f : 0.0f);
  return std::make_shared<AudioClip>(std::move(name), 1, kRate, std::vector<std::int16_t>(frames, 0));
}

namespace {

// Builds the little-endian value byte by byte, which works for any host byte order and alignment.
// The casts come before the shifts because a top byte of 128 or more would not fit a signed int.
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::shared_ptr<AudioClip> failWith(std::string& error, const std::string& name, const std::string& what) {
  error = "audio clip " + name + ": " + what;
  return nullptr;
}

std::shared_ptr<AudioClip> decodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     std::string& error) {
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  int channels = 0;
  int rate = 0;
  int bits = 0;
  bool haveFormat = false;
  // Skips the 12-byte RIFF and WAVE header, which decodeAudioClip has already checked.
  std::size_t pos = 12;
  // A chunk header takes 8 bytes; requiring all of them also keeps size - body from wrapping below
  // zero.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = b + pos;
    const std::uint32_t chunkSize = u32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) return failWith(error, name, "the format chunk is cut short");
      std::uint16_t format = u16(b + body);
      channels = u16(b + body + 2);
      rate = static_cast<int>(u32(b + body + 4));
      bits = u16(b + body + 14);
      // 0xFFFE marks the extensible layout, where the actual format tag opens the sub-format field
      // 24 bytes into the chunk.
      if (format == 0xFFFE && chunkSize >= 40 && available >= 40) format = u16(b + body + 24);
      if (format != 1) return failWith(error, name, "only uncompressed PCM WAV files are supported");
      if (bits != 8 && bits != 16) return failWith(error, name, "only 8- and 16-bit samples are supported, not " + std::to_string(bits));
      // Together with the bit check, this keeps bytesPerFrame above zero for the division below.
      if (channels < 1 || channels > 8) return failWith(error, name, "bad channel count " + std::to_string(channels));
      // A rate too large for int turns negative in the cast and is rejected here too.
      if (rate < 1000 || rate > 384000) return failWith(error, name, "bad sample rate " + std::to_string(rate));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return failWith(error, name, "the data chunk comes before the format chunk");
      // Writers that stream often leave a wrong size here; take what the file holds.
      const std::size_t dataSize = std::min<std::size_t>(chunkSize, available);
      const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
      // Drops a partial last frame: 10 bytes of 16-bit stereo at 4 bytes per frame give 2 frames,
      // and 2 bytes are left out.
      const std::size_t frames = dataSize / bytesPerFrame;
      std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
      const std::uint8_t* data = b + body;
      for (std::size_t i = 0; i < samples.size(); ++i) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        samples[i] = bits == 16 ? static_cast<std::int16_t>(u16(data + 2 * i))
                                : static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) << 8);
      }
      return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
    }
    // Chunks are padded to an even size, so a 5-byte body moves on by 6. A size beyond the end of
    // the file ends the loop.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  return failWith(error, name, haveFormat ? "there is no data chunk" : "there is no format chunk");
}

std::shared_ptr<AudioClip> decodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     std::string& error) {
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  // Returns the frames per channel, or a negative number on failure. The output buffer comes from
  // malloc, so both paths below release it with free.
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || !output || channels < 1) {
    std::free(output);
    return failWith(error, name, "the Ogg Vorbis stream cannot be decoded");
  }
  std::vector<std::int16_t> samples(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(output);
  return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

}  // namespace

std::shared_ptr<AudioClip> decodeAudioClip(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                           std::string& error) {
  // The size is tested first so that the comparisons stay inside the buffer.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return decodeWav(bytes, name, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, name, error);
  return failWith(error, name, "is neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return failWith(error, file.string(), "cannot open the file");
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = decodeAudioClip(bytes, file.string(), error);
  // Decoding used the full path as the name for its error texts; the finished clip gets just the
  // stem, such as "Click" for "sfx/Click.ogg".
  if (clip) clip->setName(file.stem().string());
  return clip;
}

}  // namespace engine
