#pragma once
// A sound in memory: 16-bit signed PCM, interleaved channels. Loaded from WAV (16-bit PCM) or
// OGG Vorbis files by the "AudioClip" asset loader, or made in code.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AudioClip";

  AudioClip() = default;
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
      : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Interleaved: frame f, channel c is samples()[f * channels() + c].
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  // Seconds.
  float length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f;
  }

  // A silent clip of `seconds` (mono, 22050 Hz), for tests and placeholders.
  static std::shared_ptr<AudioClip> silence(std::string name, float seconds);

 private:
  std::string name_;
  int channels_ = 0;
  int sampleRate_ = 0;
  std::vector<std::int16_t> samples_;
};

// Reads a WAV (PCM, 8 or 16 bits) or OGG Vorbis file; nullptr with `error` naming the file and
// what was wrong.
std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file, std::string& error);
// The same from bytes in memory; `name` is used in error lines and as the clip's name.
std::shared_ptr<AudioClip> decodeAudioClip(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                           std::string& error);

}  // namespace engine
