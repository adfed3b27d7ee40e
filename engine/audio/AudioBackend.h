#pragma once
// What the audio model asks of a sound device. The model (AudioSystem) decides what plays and how
// loud; a backend only mixes voices. Each voice is one clip playing once or looped. The volume a
// backend gets is final: source volume x mute x listener (master) volume, in 0..1.
// Backends: RecordingAudioBackend (tests, headless runs), the desktop's MixerAudioBackend (SDL's audio device).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 is never a voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` from its beginning. Returns 0 when the voice could not start (no free channel,
  // no device); the model then treats the sound as already finished.
  virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // Stops a voice at once. Unknown or finished voices are ignored.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // True once a voice has played to its end, was stopped, or is unknown. A backend frees a voice
  // that ended by itself; the model never asks it to.
  virtual bool isFinished(VoiceId voice) const = 0;
  // The model's clock says a voice that does not loop has reached its clip's length. A device
  // backend ends its voices by itself and may ignore this; it must not cut the voice short.
  virtual void ended(VoiceId /*voice*/) {}
  // Once a frame, after the model's changes.
  virtual void update() {}
};

// Keeps the voices in memory for tests and headless runs. A voice ends when stopped, when the
// model's clock says it reached its length, or when a test calls finish(). Only the most recent
// ended voices are kept, so a long headless run does not grow without bound.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.0f;
    bool loop = false;
    bool stopped = false;   // by the model
    bool finished = false;  // by finish()
  };

  VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isFinished(VoiceId voice) const override;
  void ended(VoiceId voice) override { finish(voice); }

  // The voices started, in order (old ended ones are dropped).
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* voice(VoiceId id) const;
  // Voices neither stopped nor finished.
  std::vector<const Voice*> playing() const;
  // Ends a voice as if it had played to its end.
  void finish(VoiceId id);
  // Makes start() fail, as a device without free channels would.
  void setRefuseVoices(bool refuse) { refuse_ = refuse; }

 private:
  Voice* find(VoiceId id);
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  bool refuse_ = false;
};

}  // namespace engine
