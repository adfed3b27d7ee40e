#pragma once
// The sound device: the audio model's voices mixed on 32 channels of an SDL audio device (each
// clip converted once to the device's format, mixed at its channel's volume). Where no device
// opens (no sound card), SDL's dummy driver takes over, so sounds still start, run their length
// and finish, only silently. The device may open later than the backend is made: voices started
// before wait for it and play from their start.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Log;
}

namespace desktop {

class MixerAudioBackend : public engine::AudioBackend {
 public:
  // Finding and opening a sound device takes from a few milliseconds to a tenth of a second (SDL
  // tries its drivers in turn where there is no sound card), and a launch's first frame plays
  // nothing yet: a window opens it once that frame is shown.
  enum class DeviceOpening { Now, OnOpen };

  // With DeviceOpening::Now opens the device at once; check ok().
  explicit MixerAudioBackend(engine::Log& log, DeviceOpening opening = DeviceOpening::Now);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // Opens the device, the first time only.
  void open();
  // The device is open.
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
