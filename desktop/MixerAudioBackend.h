#pragma once
// The sound device: the audio model's voices mixed on 32 channels of an SDL audio device (each
// clip converted once to the device's format, mixed at its channel's volume). Where no device
// opens (no sound card), SDL's dummy driver takes over, so sounds still start, run their length
// and finish, only silently.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Log;
}

namespace desktop {

class MixerAudioBackend : public engine::AudioBackend {
 public:
  // Opens the device; check ok().
  explicit MixerAudioBackend(engine::Log& log);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool ok() const;
  // "alsa", "pulseaudio", "dummy"...
  std::string driver() const;

  engine::VoiceId start(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) override;
  void stop(engine::VoiceId voice) override;
  void setVolume(engine::VoiceId voice, float volume) override;
  bool isFinished(engine::VoiceId voice) const override;
  void update() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
